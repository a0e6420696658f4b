// Opening the sound output on a machine that has none.
#include "TempDir.h"

#include "Audio/AudioDevice.h"
#include "Core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* SilentLine = "No sound output could be opened; the game runs silent";

// OpenAL Soft reads its settings once per process, so the open runs in a fresh one (a death
// test of the threadsafe style starts the test program anew), with the logger's standard
// output joined to the standard error that the test reads.
void OpenSoundOutputWithout(const char* driver, const std::string& config)
{
    setenv("ALSOFT_DRIVERS", driver, 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);
    unsetenv("ALSOFT_LOGLEVEL");
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Vantor::Log::Init();
    const bool silent = Vantor::AudioDevice::Open()->IsSilent();
    std::fflush(stdout);
    std::_Exit(silent ? 0 : 1);
}

} // namespace

// ALSA without the device asked for is what a machine without a sound card looks like to OpenAL
// Soft: on its own, ALSA prints about eight lines and OpenAL Soft one more before the engine's.
TEST(SoundOutput, WithoutADeviceOnlyTheEnginesLineIsPrinted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TempDir directory;
    const std::string config =
        directory.WriteText("alsoft.conf", "[alsa]\ndevice = vantor-test-no-such-device\n");

    const auto onlyTheSilentLine = testing::Truly([](const std::string& output) {
        return output.find(SilentLine) != std::string::npos && output.find('\n') == output.size() - 1;
    });
    EXPECT_EXIT(OpenSoundOutputWithout("alsa", config), testing::ExitedWithCode(0), onlyTheSilentLine);
}
