#include "PlayerSettings.h"

#include "Core/Log.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr SettingsLimits Limits = {8192, 2560, 1440};

class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Vantor::Log::Init(); }

    std::filesystem::path Defaults() const
    {
        return Directory.WriteText("assets/settings.ini", "[window]\nwindow_width = 800\nwindow_height = 600\n"
                                                          "[rendering]\nexposure = 1.5\n[keys]\njump = J\n");
    }
    std::filesystem::path Player() const { return Directory.Path() / "config" / "settings.ini"; }

    TempDir Directory;
};

TEST(KeyBindingsTest, ABoundKeyMovesTheActionThatHadItToTheOldKey)
{
    KeyBindings keys;
    EXPECT_EQ(keys[KeyAction::Forward], GLFW_KEY_W);
    ASSERT_TRUE(keys.Bind(KeyAction::Forward, GLFW_KEY_I));
    EXPECT_EQ(keys[KeyAction::Forward], GLFW_KEY_I);
    // Back's key to forward: the two swap.
    ASSERT_TRUE(keys.Bind(KeyAction::Forward, GLFW_KEY_S));
    EXPECT_EQ(keys[KeyAction::Forward], GLFW_KEY_S);
    EXPECT_EQ(keys[KeyAction::Back], GLFW_KEY_I);
    // Keys with jobs of their own, and codes no key has, are refused.
    for (const int key : {GLFW_KEY_ESCAPE, GLFW_KEY_F1, GLFW_KEY_R, GLFW_KEY_UP, GLFW_KEY_BACKSPACE, 5000}) {
        EXPECT_FALSE(keys.Bind(KeyAction::Jump, key)) << key;
        EXPECT_EQ(keys[KeyAction::Jump], GLFW_KEY_SPACE);
    }
}

// The defaults file is read first; the player's file overrides it key by key, and keys it does
// not set keep the defaults file's values.
TEST_F(PlayerSettingsTest, ThePlayersFileOverridesTheDefaultsKeyByKey)
{
    Directory.WriteText("config/settings.ini", "[window]\nwindow_height = 500\n[input]\nmouse_sensitivity = 2\n"
                                               "[camera]\ndistance = 6\n[keys]\nforward = Up Arrow\nback = I\n");
    StdoutCapture capture;
    const PlayerSettings settings(Defaults(), Player(), Limits);
    const std::string output = capture.Finish();
    const Settings& read = settings.Get();
    EXPECT_EQ(read.WindowWidth, 800u);
    EXPECT_EQ(read.WindowHeight, 500u);
    EXPECT_FLOAT_EQ(read.Exposure, 1.5f);
    EXPECT_FLOAT_EQ(read.MouseSensitivity, 2.0f);
    EXPECT_FLOAT_EQ(read.CameraDistance, 6.0f);
    EXPECT_EQ(read.Keys[KeyAction::Jump], GLFW_KEY_J);
    EXPECT_EQ(read.Keys[KeyAction::Back], GLFW_KEY_I);
    // A key name the game does not know is named with the file's one warning.
    EXPECT_EQ(read.Keys[KeyAction::Forward], GLFW_KEY_W);
    EXPECT_EQ(CountOccurrences(output, "Setting forward = Up Arrow cannot be used; using W"), 1) << output;
    EXPECT_EQ(CountOccurrences(output, "\n"), 1) << output;
}

// What is saved reads back as the same settings, and the defaults file is never written.
TEST_F(PlayerSettingsTest, SavedSettingsReadBackTheSame)
{
    const std::filesystem::path defaults = Defaults();
    const std::string defaultsText = ReadFileBytes(defaults);
    PlayerSettings settings(defaults, Player(), Limits);
    Settings changed = settings.Get();
    changed.MouseSensitivity = 0.7f;
    changed.InvertY = true;
    changed.Volume = 0.35f;
    changed.Mute = true;
    changed.ShowFPS = true;
    changed.Fullscreen = true;
    changed.FullscreenWidth = 1280;
    changed.FullscreenHeight = 720;
    changed.CameraDistance = 13.0f;
    changed.Keys.Bind(KeyAction::Pause, GLFW_KEY_SEMICOLON);
    changed.Keys.Bind(KeyAction::Jump, GLFW_KEY_LEFT_SHIFT);
    ASSERT_TRUE(settings.Save(changed));
    EXPECT_EQ(ReadFileBytes(defaults), defaultsText);
    EXPECT_NE(ReadFileBytes(Player()).find("[keys]\nforward = W\n"), std::string::npos) << ReadFileBytes(Player());

    StdoutCapture capture;
    const Settings read = PlayerSettings(defaults, Player(), Limits).Get();
    EXPECT_EQ(capture.Finish(), "");
    EXPECT_EQ(FormatSettings(read), FormatSettings(changed));
    EXPECT_EQ(read.Keys, changed.Keys);
    EXPECT_EQ(read.MouseSensitivity, 0.7f);
    EXPECT_EQ(read.Volume, 0.35f);
}

// A player's file that cannot be read whole warns with its path and leaves the defaults; the
// first save keeps it as settings.ini.damaged and says so.
TEST_F(PlayerSettingsTest, ADamagedFileIsKeptAsideBeforeTheFirstSave)
{
    const std::string damaged = std::string("[input]\nmouse_sensitivity = 3\n\0\x01\x02", 34);
    std::ofstream(Directory.WriteText("config/settings.ini", "")) << damaged;
    StdoutCapture reading;
    PlayerSettings settings(Defaults(), Player(), Limits);
    const std::string warning = reading.Finish();
    EXPECT_NE(warning.find("Settings file " + Player().string() + " cannot be read"), std::string::npos) << warning;
    EXPECT_FLOAT_EQ(settings.Get().MouseSensitivity, 1.0f);
    EXPECT_EQ(settings.Get().WindowWidth, 800u);
    EXPECT_EQ(ReadFileBytes(Player()), damaged); // reading alone changes nothing

    Settings changed = settings.Get();
    changed.Volume = 0.5f;
    StdoutCapture saving;
    ASSERT_TRUE(settings.Save(changed));
    const std::string said = saving.Finish();
    EXPECT_NE(said.find("it is kept as " + Player().string() + ".damaged"), std::string::npos) << said;
    EXPECT_EQ(ReadFileBytes(Player().string() + ".damaged"), damaged);
    EXPECT_FLOAT_EQ(PlayerSettings(Defaults(), Player(), Limits).Get().Volume, 0.5f);

    // Set aside once: the next save says nothing more.
    StdoutCapture again;
    ASSERT_TRUE(settings.Save(changed));
    EXPECT_EQ(again.Finish(), "");
}

// A player's file in a place that cannot be written: the change still holds for this game and
// the warning names the file.
TEST_F(PlayerSettingsTest, ASaveThatCannotBeWrittenWarnsWithThePath)
{
    Directory.WriteText("config", "a file where the directory should be");
    PlayerSettings settings(Defaults(), Player(), Limits);
    Settings changed = settings.Get();
    changed.Mute = true;
    StdoutCapture capture;
    EXPECT_FALSE(settings.Save(changed));
    const std::string output = capture.Finish();
    EXPECT_NE(output.find("Settings cannot be saved to " + Player().string()), std::string::npos) << output;
    EXPECT_TRUE(settings.Get().Mute);
}

} // namespace
