/*
 * Feeds settings files, good and bad, to ReadSettings and checks both the values that come back
 * and what is printed on the way. Most of the work is a table: each row is written to a temporary
 * file, read under the same fixed limits and compared with the defaults plus the row's changes.
 * Standard output is captured around the read alone, so a row can demand exactly one warning or
 * complete silence. Two tests outside the table cover a directory in place of the file and line
 * numbers after an overlong line.
 */
#include "Settings.h"

#include "Core/Log.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// A driver that renders up to 8192 pixels either way, on a 2560 x 1440 screen.
constexpr SettingsLimits Limits = {8192, 2560, 1440};

// One row of the table. Name also ends the name of the generated test, so it has to be unique and
// made of letters and digits. Expected holds the complete result, including the fields the file
// leaves alone.
struct SettingsCase {
    const char* Name;
    std::optional<std::string> File; // no value: no file at all
    Settings Expected;
    const char* Warning;             // part of the one warning expected; null: none
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Builds an expected result from the defaults, so a row states only what differs from them. The
// parameter is a plain function pointer: the lambdas passed here cannot capture anything. A
// changed default carries over to Expected by itself, but not to warning texts that spell it out,
// such as "using 1280".
Settings With(void (*change)(Settings&))
{
    Settings settings;
    change(settings);
    return settings;
}

// Files that are not text at all, written as bytes.
const std::string Binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20);

// Binary has to stay defined above this table, which copies it during static initialisation.
// Several rows sit right at an edge. 4294968064 is 2^32 + 768, so cut to 32 bits it would pass as
// a height of 768. LineOfTheLongestLength has 2 + 178 + 18 = 198 bytes, the most a line may have,
// and as a comment it must change nothing; LongCommentEndingInASetting has 220, and its tail must
// not be taken for a setting.
const SettingsCase Cases[] = {
    {"NoFile", std::nullopt, Settings{}, nullptr},
    {"OnlyRendering", "[rendering]\nexposure = 2.5\n", With([](Settings& s) { s.Exposure = 2.5f; }), nullptr},
    {"EveryKeySet",
     "[window]\nwindow_width = 800\nwindow_height = 600\nfullscreen_width = 2560\nfullscreen_height = 1440\n"
     "refresh_rate = 144\nfullscreen = true\nshowFPS = yes\nshowHUD = off\n[rendering]\nexposure = 0.25\n",
     With([](Settings& s) {
         // The file writes its switches as true, yes and off, so this row also covers the
         // different spellings. The audio, input and game keys have rows of their own further
         // down.
         s.WindowWidth = 800;
         s.WindowHeight = 600;
         s.FullscreenWidth = 2560;
         s.FullscreenHeight = 1440;
         s.RefreshRate = 144;
         s.Fullscreen = true;
         s.ShowFPS = true;
         s.ShowHUD = false;
         s.Exposure = 0.25f;
     }),
     nullptr},
    {"CommentsAndSpacesAroundValues", "; mine\n[window]\nwindow_width =  640 ; narrow\n# note\nshowFPS=TRUE\n",
     With([](Settings& s) { s.WindowWidth = 640; s.ShowFPS = true; }), nullptr},
    {"ShowFpsInRenderingIsIgnored", "[rendering]\nshowFPS = true\nshowHUD = false\n", Settings{}, nullptr},
    // A value must be wholly of its type; anything else is a mistake the user hears of.
    {"WordForANumber", "[window]\nwindow_width = abc\n", Settings{}, "window_width = abc cannot be used; using 1280"},
    {"NumberWithAUnit", "[window]\nwindow_height = 192px\n", Settings{}, "window_height = 192px cannot be used"},
    {"FractionForAnInteger", "[window]\nrefresh_rate = 59.94\n", Settings{}, "refresh_rate = 59.94 cannot be used"},
    {"SentenceForASwitch", "[window]\nfullscreen = yes please\n", Settings{},
     "fullscreen = yes please cannot be used; using false"},
    {"NumberForASwitch", "[window]\nshowHUD = 3\n", Settings{}, "showHUD = 3 cannot be used; using true"},
    {"WordForAReal", "[rendering]\nexposure = bright\n", Settings{}, "exposure = bright cannot be used; using 1"},
    {"ZeroWidth", "[window]\nwindow_width = 0\nwindow_height = 500\n",
     With([](Settings& s) { s.WindowHeight = 500; }), "window_width = 0 cannot be used"},
    {"NegativeHeight", "[window]\nwindow_height = -768\n", Settings{}, "window_height = -768 cannot be used"},
    {"WidthBeyondRenderLimit", "[window]\nfullscreen_width = 8193\n", Settings{}, "fullscreen_width = 8193"},
    {"HeightBeyond32Bits", "[window]\nfullscreen_height = 4294968064\n", Settings{}, "fullscreen_height"},
    {"FullscreenAtRenderLimit", "[window]\nfullscreen_width = 8192\n",
     With([](Settings& s) { s.FullscreenWidth = 8192; }), nullptr},
    {"ZeroRefreshRate", "[window]\nrefresh_rate = 0\n", Settings{}, "refresh_rate = 0"},
    {"NegativeRefreshRate", "[window]\nrefresh_rate = -60\n", Settings{}, "refresh_rate = -60"},
    {"ZeroExposure", "[rendering]\nexposure = 0\n", Settings{}, "exposure = 0 cannot be used"},
    {"NegativeExposure", "[rendering]\nexposure = -1.5\n", Settings{}, "exposure = -1.5"},
    {"ExposureThatWhitensTheScreen", "[rendering]\nexposure = 1e30\n", Settings{}, "exposure = 1e30"},
    {"ExposureAtItsLimit", "[rendering]\nexposure = 100\n", With([](Settings& s) { s.Exposure = 100.0f; }),
     nullptr},
    {"ExposureNotANumber", "[rendering]\nexposure = nan\n", Settings{}, "exposure = nan"},
    // A window never exceeds the screen; fullscreen sizes are the screen's modes, not bounded here.
    {"WindowWiderThanTheScreen", "[window]\nwindow_width = 8192\nwindow_height = 1000\n",
     With([](Settings& s) { s.WindowWidth = 2560; s.WindowHeight = 1000; }),
     "window_width = 8192 is larger than the screen; using 2560"},
    {"WindowTallerThanTheScreen", "[window]\nwindow_height = 1441\n",
     With([](Settings& s) { s.WindowHeight = 1440; }), "window_height = 1441 is larger than the screen; using 1440"},
    {"WindowTheSizeOfTheScreen", "[window]\nwindow_width = 2560\nwindow_height = 1440\n",
     With([](Settings& s) { s.WindowWidth = 2560; s.WindowHeight = 1440; }), nullptr},
    {"RepeatedKey", "[window]\nwindow_width = 800\nwindow_width = 1024\n",
     With([](Settings& s) { s.WindowWidth = 800; }), "window_width is given more than once; using the first, 800"},
    {"LineThatIsNoSetting", "[window]\nwindow_width = 800\nmake it big\nshowFPS = on\n",
     With([](Settings& s) { s.WindowWidth = 800; s.ShowFPS = true; }), "line 3 is not a section"},
    {"BinaryFile", Binary, Settings{}, "cannot be read (it is not a text file); using the defaults"},
    {"SoundAndLook",
     "[audio]\nvolume = 0.35\nmute = yes\n[input]\nmouse_sensitivity = 2.5\ninvert_y = true\n",
     With([](Settings& s) {
         s.Volume = 0.35f;
         s.Mute = true;
         s.MouseSensitivity = 2.5f;
         s.InvertY = true;
     }),
     nullptr},
    {"SilentVolume", "[audio]\nvolume = 0\n", With([](Settings& s) { s.Volume = 0.0f; }), nullptr},
    {"VolumeAboveOne", "[audio]\nvolume = 1.5\n", Settings{}, "volume = 1.5 cannot be used; using 1"},
    {"NegativeVolume", "[audio]\nvolume = -0.2\n", Settings{}, "volume = -0.2 cannot be used"},
    {"WordForAVolume", "[audio]\nvolume = loud\n", Settings{}, "volume = loud cannot be used"},
    {"SentenceForMute", "[audio]\nmute = perhaps\n", Settings{}, "mute = perhaps cannot be used; using false"},
    {"ZeroMouseSensitivity", "[input]\nmouse_sensitivity = 0\n", Settings{}, "mouse_sensitivity = 0 cannot be used"},
    {"NegativeMouseSensitivity", "[input]\nmouse_sensitivity = -1\n", Settings{}, "mouse_sensitivity = -1"},
    {"MouseSensitivityBeyondItsLimit", "[input]\nmouse_sensitivity = 101\n", Settings{}, "mouse_sensitivity = 101"},
    {"WordForInvertY", "[input]\ninvert_y = sometimes\n", Settings{}, "invert_y = sometimes cannot be used"},
    {"NoGhost", "[game]\nghost = off\n", With([](Settings& s) { s.ShowGhost = false; }), nullptr},
    {"WordForGhost", "[game]\nghost = spooky\n", Settings{}, "ghost = spooky cannot be used; using true"},
    // Reals are checked as the float the game keeps: no black window from an exposure that is 0 as
    // a float, no subnormal, nothing beyond the float range.
    {"ExposureThatIsZeroAsAFloat", "[rendering]\nexposure = 1e-50\n", Settings{},
     "exposure = 1e-50 cannot be used; using 1"},
    {"MouseSensitivityThatIsZeroAsAFloat", "[input]\nmouse_sensitivity = 1e-46\n", Settings{},
     "mouse_sensitivity = 1e-46 cannot be used"},
    {"SubnormalExposure", "[rendering]\nexposure = 1e-40\n", Settings{}, "exposure = 1e-40 cannot be used"},
    {"SubnormalVolume", "[audio]\nvolume = 1e-40\n", Settings{}, "volume = 1e-40 cannot be used"},
    {"VolumeBeyondTheFloatRange", "[audio]\nvolume = 1e300\n", Settings{}, "volume = 1e300 cannot be used"},
    {"SmallestNormalExposure", "[rendering]\nexposure = 1.2e-38\n",
     With([](Settings& s) { s.Exposure = 1.2e-38f; }), nullptr},
    // A line longer than the parser takes is ignored whole, never read in pieces.
    {"LongCommentEndingInASetting",
     "[window]\n; " + std::string(200, '-') + " fullscreen = true\nshowFPS = on\n",
     With([](Settings& s) { s.ShowFPS = true; }), "line 2 is longer than 198 bytes; it is ignored"},
    {"LongValue", "[window]\nwindow_width = 800\nwindow_height = " + std::string(190, '0') + "600\n",
     With([](Settings& s) { s.WindowWidth = 800; }), "line 3 is longer than 198 bytes"},
    {"LineOfTheLongestLength", "[window]\n; " + std::string(178, '-') + " fullscreen = true\n", Settings{}, nullptr},
};

class SettingsTest : public ::testing::TestWithParam<SettingsCase> {
protected:
    // Leaves Path as a unique name with no file behind it, which is the state the NoFile row
    // needs; the test itself creates the file for the other rows.
    void SetUp() override
    {
        Vantor::Log::Init();
        // Has to be a writable array, since mkstemp replaces the six X characters in place.
        char name[] = "/tmp/vantor-settings-XXXXXX";
        const int fd = mkstemp(name);
        // Only the name is wanted; left open, the descriptor would leak once for each row.
        close(fd);
        Path = name;
        std::remove(Path.c_str());
    }
    // For a row without a file there is nothing to delete, and the failed call is ignored.
    void TearDown() override { std::remove(Path.c_str()); }

    std::string Path;
};

TEST_P(SettingsTest, ReadsValuesOrFallsBackToDefaults)
{
    const SettingsCase& c = GetParam();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ReadSettings opens it. Writing a std::string keeps the zero bytes of the binary row.
    if (c.File)
        std::ofstream(Path) << *c.File;

    StdoutCapture capture;
    // The limits act in two ways. A window_width of 8192 is within the render limit but wider than
    // the 2560 screen, so it is cut to 2560; a fullscreen_width of 8193 is beyond the render limit
    // and falls back to the default.
    const Settings read = ReadSettings(Path, Limits);
    // Capturing ends before the first check, so that a failure reported by GoogleTest is not
    // swallowed into the text under test.
    const std::string output = capture.Finish();

    // Compared field by field, so a failure names the setting. A field added to Settings is not
    // checked here until it gets its own line.
    EXPECT_EQ(read.WindowWidth, c.Expected.WindowWidth);
    EXPECT_EQ(read.WindowHeight, c.Expected.WindowHeight);
    EXPECT_EQ(read.FullscreenWidth, c.Expected.FullscreenWidth);
    EXPECT_EQ(read.FullscreenHeight, c.Expected.FullscreenHeight);
    EXPECT_EQ(read.RefreshRate, c.Expected.RefreshRate);
    EXPECT_EQ(read.Fullscreen, c.Expected.Fullscreen);
    EXPECT_EQ(read.ShowFPS, c.Expected.ShowFPS);
    EXPECT_EQ(read.ShowHUD, c.Expected.ShowHUD);
    EXPECT_FLOAT_EQ(read.Exposure, c.Expected.Exposure);
    EXPECT_FLOAT_EQ(read.Volume, c.Expected.Volume);
    EXPECT_EQ(read.Mute, c.Expected.Mute);
    EXPECT_FLOAT_EQ(read.MouseSensitivity, c.Expected.MouseSensitivity);
    EXPECT_EQ(read.InvertY, c.Expected.InvertY);
    EXPECT_EQ(read.ShowGhost, c.Expected.ShowGhost);

    // The three counts work together: one line break and one "Game: " rule out a second message,
    // and the last count makes sure the single message is the expected one.
    if (c.Warning) {
        EXPECT_EQ(CountOccurrences(output, "\n"), 1) << output;
        EXPECT_EQ(CountOccurrences(output, "Game: "), 1) << output;
        EXPECT_EQ(CountOccurrences(output, c.Warning), 1) << output;
    } else {
        EXPECT_EQ(output, "");
    }
}

// The row's name replaces the default index, so a failing test ends in ZeroWidth, for example,
// rather than a number.
INSTANTIATE_TEST_SUITE_P(Files, SettingsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SettingsFileTest, ADirectoryInPlaceOfTheFileWarnsOnceAndGivesTheDefaults)
{
    Vantor::Log::Init();
    const TempDir directory;
    StdoutCapture capture;
    const Settings read = ReadSettings(directory.Path().string(), Limits);
    const std::string output = capture.Finish();
    // One window value and one rendering value stand in for the full set of defaults.
    EXPECT_EQ(read.WindowWidth, Settings{}.WindowWidth);
    EXPECT_EQ(read.Exposure, Settings{}.Exposure);
    EXPECT_EQ(CountOccurrences(output, "\n"), 1) << output;
    EXPECT_EQ(CountOccurrences(output, "Game: Settings file " + directory.Path().string() +
                                           " cannot be read (it is a directory); using the defaults"),
              1)
        << output;
}

TEST(SettingsFileTest, LinesAfterAnIgnoredLongLineKeepTheirNumbers)
{
    Vantor::Log::Init();
    const TempDir directory;
    const std::string path = (directory.Path() / "settings.ini").string();
    std::ofstream(path) << "[window]\n# " << std::string(400, '#') << "\nmake it big\nshowFPS = on\n";
    StdoutCapture capture;
    const Settings read = ReadSettings(path, Limits);
    const std::string output = capture.Finish();
    EXPECT_TRUE(read.ShowFPS);
    EXPECT_EQ(CountOccurrences(output, "line 2 is longer than 198 bytes; it is ignored"), 1) << output;
    EXPECT_EQ(CountOccurrences(output, "line 3 is not a section"), 1) << output;
    // Two messages here, one for each bad line, unlike the single one the table's rows allow.
    EXPECT_EQ(CountOccurrences(output, "\n"), 2) << output;
}

} // namespace
