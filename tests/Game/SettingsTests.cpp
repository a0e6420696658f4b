#include "Settings.h"

#include "Core/Log.h"
#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

constexpr uint32_t MaxRenderSize = 8192;

struct SettingsCase {
    const char* Name;
    std::optional<std::string> File; // no value: no file at all
    Settings Expected;
    const char* WarnedKey;           // null: no warning expected
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.Name;
}

Settings With(void (*change)(Settings&))
{
    Settings settings;
    change(settings);
    return settings;
}

const SettingsCase Cases[] = {
    {"NoFile", std::nullopt, Settings{}, nullptr},
    {"OnlyRendering", "[rendering]\nexposure = 2.5\n", With([](Settings& s) { s.Exposure = 2.5f; }), nullptr},
    {"WrongTypes",
     "[window]\nwindow_width = wide\nrefresh_rate = sixty\nfullscreen = maybe\nshowHUD = 3\n"
     "[rendering]\nexposure = bright\n",
     Settings{}, nullptr},
    {"EveryKeySet",
     "[window]\nwindow_width = 800\nwindow_height = 600\nfullscreen_width = 2560\nfullscreen_height = 1440\n"
     "refresh_rate = 144\nfullscreen = true\nshowFPS = yes\nshowHUD = off\n[rendering]\nexposure = 0.25\n",
     Settings{800, 600, 2560, 1440, 144, true, true, false, 0.25f}, nullptr},
    {"ShowFpsInRenderingIsIgnored", "[rendering]\nshowFPS = true\nshowHUD = false\n", Settings{}, nullptr},
    {"ZeroWidth", "[window]\nwindow_width = 0\nwindow_height = 500\n",
     With([](Settings& s) { s.WindowHeight = 500; }), "window_width"},
    {"NegativeHeight", "[window]\nwindow_height = -768\n", Settings{}, "window_height"},
    {"WidthBeyondRenderLimit", "[window]\nfullscreen_width = 8193\n", Settings{}, "fullscreen_width"},
    {"HeightBeyond32Bits", "[window]\nfullscreen_height = 4294968064\n", Settings{}, "fullscreen_height"},
    {"WidthAtRenderLimit", "[window]\nwindow_width = 8192\n", With([](Settings& s) { s.WindowWidth = 8192; }),
     nullptr},
    {"ZeroRefreshRate", "[window]\nrefresh_rate = 0\n", Settings{}, "refresh_rate"},
    {"NegativeRefreshRate", "[window]\nrefresh_rate = -60\n", Settings{}, "refresh_rate"},
    {"ZeroExposure", "[rendering]\nexposure = 0\n", Settings{}, "exposure"},
    {"NegativeExposure", "[rendering]\nexposure = -1.5\n", Settings{}, "exposure"},
    {"ExposureBeyondFloat", "[rendering]\nexposure = 1e300\n", Settings{}, "exposure"},
};

class SettingsTest : public ::testing::TestWithParam<SettingsCase> {
protected:
    void SetUp() override
    {
        Vantor::Log::Init();
        char name[] = "/tmp/vantor-settings-XXXXXX";
        const int fd = mkstemp(name);
        close(fd);
        Path = name;
        std::remove(Path.c_str());
    }
    void TearDown() override { std::remove(Path.c_str()); }

    std::string Path;
};

TEST_P(SettingsTest, ReadsValuesOrFallsBackToDefaults)
{
    const SettingsCase& c = GetParam();
    if (c.File)
        std::ofstream(Path) << *c.File;

    StdoutCapture capture;
    const Settings read = ReadSettings(Path, MaxRenderSize);
    const std::string output = capture.Finish();

    EXPECT_EQ(read.WindowWidth, c.Expected.WindowWidth);
    EXPECT_EQ(read.WindowHeight, c.Expected.WindowHeight);
    EXPECT_EQ(read.FullscreenWidth, c.Expected.FullscreenWidth);
    EXPECT_EQ(read.FullscreenHeight, c.Expected.FullscreenHeight);
    EXPECT_EQ(read.RefreshRate, c.Expected.RefreshRate);
    EXPECT_EQ(read.Fullscreen, c.Expected.Fullscreen);
    EXPECT_EQ(read.ShowFPS, c.Expected.ShowFPS);
    EXPECT_EQ(read.ShowHUD, c.Expected.ShowHUD);
    EXPECT_FLOAT_EQ(read.Exposure, c.Expected.Exposure);

    if (c.WarnedKey) {
        EXPECT_EQ(CountOccurrences(output, "\n"), 1) << output;
        EXPECT_EQ(CountOccurrences(output, "Game: "), 1) << output;
        EXPECT_EQ(CountOccurrences(output, c.WarnedKey), 1) << output;
    } else {
        EXPECT_EQ(output, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
