// The settings file: every value read is one the game can use.
#include "FuzzInput.h"

#include "Settings.h"

#include "Core/Log.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceStandardOutput();
    Vantor::Log::Init();
    return 0;
}

namespace {

bool IsUsableReal(float value, float low, float high)
{
    // Zero is let in separately because isnormal is false for it. Subnormal values such as 1e-40
    // are refused even where the range would include them, and NaN and infinities fail at
    // isfinite.
    return std::isfinite(value) && (value == 0.0f || std::isnormal(value)) && value >= low && value <= high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SettingsLimits limits = {8192, 2560, 1440};
    const Settings settings = ReadSettings(WriteInputFile(data, size, "settings.ini"), limits);
    for (const uint32_t dimension : {settings.WindowWidth, settings.WindowHeight, settings.FullscreenWidth,
                                     settings.FullscreenHeight})
        FUZZ_CHECK(dimension >= 1 && dimension <= limits.MaxRenderSize, "a size the driver can render");
    // Only the window is held to the screen's size; the fullscreen size has just the render limit
    // above.
    FUZZ_CHECK(settings.WindowWidth <= limits.ScreenWidth && settings.WindowHeight <= limits.ScreenHeight,
               "a window no larger than the screen");
    FUZZ_CHECK(settings.RefreshRate >= 1, "a positive refresh rate");
    // The lower bound of 1e-30 stands in for an open end at zero, as the range test itself
    // includes both ends.
    FUZZ_CHECK(IsUsableReal(settings.Exposure, 1e-30f, 100.0f) && settings.Exposure > 0.0f, "an exposure in (0, 100]");
    FUZZ_CHECK(IsUsableReal(settings.MouseSensitivity, 1e-30f, 100.0f) && settings.MouseSensitivity > 0.0f,
               "a mouse sensitivity in (0, 100]");
    // Here zero is a legal value, so the range starts at 0.
    FUZZ_CHECK(IsUsableReal(settings.Volume, 0.0f, 1.0f), "a volume in [0, 1]");
    return 0;
}
