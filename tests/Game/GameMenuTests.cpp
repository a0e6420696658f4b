// The pause menu of the real game, worked with the keyboard, the pad and the mouse, and the
// settings and keys it changes, kept in the player's file.
#include "GameFixture.h"

#include "PlayerSettings.h"

#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"

#include <GLFW/glfw3.h>

#include <fstream>
#include <sstream>

namespace {

Vantor::GamepadState Holding(int button)
{
    Vantor::GamepadState pad = PadWithSticks();
    pad.Buttons[button] = true;
    return pad;
}

glm::vec3 BodyPosition(const Vantor::Character& character)
{
    return Vantor::ToGlm(character.GetBody()->getWorldTransform().getOrigin());
}

class GameMenu : public GameTest {
protected:
    const Vantor::Menu& Menu() const { return Layer().GetMenu().GetMenu(); }
    std::string Page() const { return Menu().GetPage().Title; }

    void PressPadButton(int button)
    {
        Input.SetGamepad(Holding(button));
        RunFrames(1);
        Input.SetGamepad(PadWithSticks());
        RunFrames(1);
    }

    // How far the robot walks in half a second of holding `key`, standing still before and after.
    float WalkHolding(int key)
    {
        RunFrames(90);
        const glm::vec3 from = BodyPosition(Layer().GetPlayer());
        Input.Press(key);
        RunFrames(30);
        Input.Release(key);
        const glm::vec3 to = BodyPosition(Layer().GetPlayer());
        return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    }
};

// Pause, into Settings, a value up, back, resume; the change holds at once, is in the player's
// file, and is there when the game starts again.
TEST_F(GameMenu, KeyboardChangesASettingThatIsKeptForTheNextGame)
{
    StartGame();
    RunFrames(2);
    ASSERT_TRUE(PressKey(GLFW_KEY_P));
    ASSERT_TRUE(Layer().IsPaused());
    EXPECT_EQ(Page(), "Paused");
    EXPECT_EQ(Menu().GetFocusedItem().Label, "Resume");

    PressKey(GLFW_KEY_DOWN);
    PressKey(GLFW_KEY_ENTER);
    ASSERT_EQ(Page(), "Settings");
    EXPECT_EQ(Menu().GetFocusedItem().Label, "Mouse sensitivity");
    PressKey(GLFW_KEY_RIGHT);
    PressKey(GLFW_KEY_RIGHT);
    EXPECT_FLOAT_EQ(Layer().GetSettings().MouseSensitivity, 1.2f);
    EXPECT_NE(ReadFileBytes(PlayerSettingsPath()).find("mouse_sensitivity = 1.2\n"), std::string::npos);

    PressKey(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(Page(), "Paused");
    PressKey(GLFW_KEY_UP);
    PressKey(GLFW_KEY_ENTER);
    RunFrames(1);
    EXPECT_FALSE(Layer().IsPaused());
    // The assets' own settings are the defaults and are never written.
    EXPECT_EQ(ReadFileBytes(RunPath("assets/settings.ini")), TinyWindowSettings);

    RestartGame();
    EXPECT_FLOAT_EQ(Layer().GetSettings().MouseSensitivity, 1.2f);
}

// Start opens the menu, the d-pad and A work it, B goes back, and Restart starts a new game.
TEST_F(GameMenu, PadWorksTheMenuAndRestartBeginsANewGame)
{
    StartGame();
    LoseLifeByFalling();
    ASSERT_EQ(Layer().GetLives(), MainLayer::StartingLives - 1);
    PressPadButton(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(Layer().IsPaused());

    PressPadButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    PressPadButton(GLFW_GAMEPAD_BUTTON_A);
    ASSERT_EQ(Page(), "Settings");
    PressPadButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    PressPadButton(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
    EXPECT_TRUE(Layer().GetSettings().InvertY);
    PressPadButton(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(Page(), "Paused");

    PressPadButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    PressPadButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    ASSERT_EQ(Menu().GetFocusedItem().Label, "Restart");
    PressPadButton(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_FALSE(Layer().IsPaused());
    EXPECT_EQ(Layer().GetLives(), MainLayer::StartingLives);
}

// A key bound in the menu walks the robot and the old one no longer does; a key another action
// has swaps the two; Reset to defaults brings W back.
TEST_F(GameMenu, AReboundKeyMovesTheRobotAndAConflictSwaps)
{
    StartGame();
    PressKey(GLFW_KEY_P);
    PressKey(GLFW_KEY_DOWN);
    PressKey(GLFW_KEY_DOWN);
    PressKey(GLFW_KEY_ENTER);
    ASSERT_EQ(Page(), "Controls");
    PressKey(GLFW_KEY_ENTER); // Walk forward
    ASSERT_TRUE(Menu().IsAwaitingKey());
    // The Enter that chose the item, held, is not its new key.
    Vantor::KeyPressedEvent heldEnter(GLFW_KEY_ENTER, 1);
    TheGame->OnEvent(heldEnter);
    ASSERT_TRUE(Menu().IsAwaitingKey());
    PressKey(GLFW_KEY_I);
    EXPECT_EQ(Layer().GetSettings().Keys[KeyAction::Forward], GLFW_KEY_I);

    PressKey(GLFW_KEY_P); // the pause key resumes from any page
    RunFrames(1);
    ASSERT_FALSE(Layer().IsPaused());
    EXPECT_GT(WalkHolding(GLFW_KEY_I), 0.5f);
    EXPECT_LT(WalkHolding(GLFW_KEY_W), 0.01f);

    // Jump takes I: forward takes jump's Space.
    PressKey(GLFW_KEY_P);
    PressKey(GLFW_KEY_DOWN);
    PressKey(GLFW_KEY_DOWN);
    PressKey(GLFW_KEY_ENTER);
    for (int i = 0; i < 4; ++i)
        PressKey(GLFW_KEY_DOWN);
    ASSERT_EQ(Menu().GetFocusedItem().Label, "Jump");
    PressKey(GLFW_KEY_ENTER);
    PressKey(GLFW_KEY_I);
    EXPECT_EQ(Layer().GetSettings().Keys[KeyAction::Jump], GLFW_KEY_I);
    EXPECT_EQ(Layer().GetSettings().Keys[KeyAction::Forward], GLFW_KEY_SPACE);
    const std::string saved = ReadFileBytes(PlayerSettingsPath());
    EXPECT_NE(saved.find("forward = Space\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("jump = I\n"), std::string::npos) << saved;

    for (int i = 0; i < 5; ++i)
        PressKey(GLFW_KEY_DOWN);
    ASSERT_EQ(Menu().GetFocusedItem().Label, "Reset to defaults");
    PressKey(GLFW_KEY_ENTER);
    EXPECT_EQ(Layer().GetSettings().Keys, KeyBindings());
}

// An unreadable player's file: the game starts on the defaults with a warning naming the file,
// and the first save keeps the damaged file aside.
TEST_F(GameMenu, AnUnreadablePlayersFileWarnsAndTheGameStarts)
{
    PrepareRun();
    std::filesystem::create_directories(PlayerSettingsPath());
    StartGame();
    RunFrames(2);
    EXPECT_FLOAT_EQ(Layer().GetSettings().MouseSensitivity, 1.0f);
    PressKey(GLFW_KEY_P);
    PressKey(GLFW_KEY_DOWN);
    PressKey(GLFW_KEY_ENTER);
    PressKey(GLFW_KEY_RIGHT);
    EXPECT_TRUE(std::filesystem::is_directory(PlayerSettingsPath().string() + ".damaged"));
    EXPECT_NE(ReadFileBytes(PlayerSettingsPath()).find("mouse_sensitivity = 1.1"), std::string::npos);
}

// The wheel and the shoulder buttons move the follow camera between 3 and 15 metres; the
// distance is kept when the game ends.
TEST_F(GameMenu, TheWheelAndShouldersZoomWithinBoundsAndTheDistanceIsKept)
{
    StartGame();
    EXPECT_FLOAT_EQ(Layer().GetCameraDistance(), 10.0f);
    for (int notch = 0; notch < 12; ++notch) {
        Vantor::MouseScrolledEvent wheel(0.0f, 1.0f);
        TheGame->OnEvent(wheel);
    }
    EXPECT_FLOAT_EQ(Layer().GetCameraDistance(), 3.0f);
    RunFrames(3);
    EXPECT_NEAR(Layer().GetFollowCamera().GetDistance(), 3.0f, 1e-4f);
    for (int press = 0; press < 14; ++press)
        PressPadButton(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    EXPECT_FLOAT_EQ(Layer().GetCameraDistance(), 15.0f);
    PressPadButton(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
    RestartGame();
    EXPECT_FLOAT_EQ(Layer().GetCameraDistance(), 14.0f);
}

TEST_F(GameMenu, TheCameraBehindKeyBringsThePitchBack)
{
    StartGame();
    Input.MoveCursor(0.0f, 0.0f);
    RunFrames(2);
    Input.MoveCursor(0.0f, 40.0f);
    RunFrames(2);
    ASSERT_GT(std::abs(Layer().GetFollowCamera().GetPitch() - 30.0f), 5.0f);
    PressKey(GLFW_KEY_C);
    EXPECT_FLOAT_EQ(Layer().GetFollowCamera().GetPitch(), 30.0f);
}

} // namespace
