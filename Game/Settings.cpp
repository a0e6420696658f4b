#include "Settings.h"

#include "Core/Log.h"

#include <INIReader.h>

#include <cmath>
#include <limits>

namespace {

constexpr const char* WindowSection = "window";
constexpr const char* RenderingSection = "rendering";

void WarnUnusable(const char* key, const std::string& value, const std::string& fallback)
{
    Vantor::Log::GetClientLogger()->warn("Setting {0} = {1} cannot be used; using {2}", key, value, fallback);
}

// An integer in [1, maximum], or the default with a warning.
uint32_t ReadPositive(const INIReader& reader, const char* section, const char* key, uint32_t defaultValue,
                      long maximum)
{
    const long value = reader.GetInteger(section, key, defaultValue);
    if (value < 1 || value > maximum) {
        WarnUnusable(key, std::to_string(value), std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<uint32_t>(value);
}

} // namespace

Settings ReadSettings(const std::string& path, uint32_t maxRenderSize)
{
    const INIReader reader(path);
    const Settings defaults;
    Settings settings;

    // The window system takes the refresh rate as an int.
    const long maxRate = std::numeric_limits<int>::max();
    const long maxSize = maxRenderSize;

    settings.WindowWidth = ReadPositive(reader, WindowSection, "window_width", defaults.WindowWidth, maxSize);
    settings.WindowHeight = ReadPositive(reader, WindowSection, "window_height", defaults.WindowHeight, maxSize);
    settings.FullscreenWidth =
        ReadPositive(reader, WindowSection, "fullscreen_width", defaults.FullscreenWidth, maxSize);
    settings.FullscreenHeight =
        ReadPositive(reader, WindowSection, "fullscreen_height", defaults.FullscreenHeight, maxSize);
    settings.RefreshRate = ReadPositive(reader, WindowSection, "refresh_rate", defaults.RefreshRate, maxRate);
    settings.Fullscreen = reader.GetBoolean(WindowSection, "fullscreen", defaults.Fullscreen);
    settings.ShowFPS = reader.GetBoolean(WindowSection, "showFPS", defaults.ShowFPS);
    settings.ShowHUD = reader.GetBoolean(WindowSection, "showHUD", defaults.ShowHUD);

    const double exposure = reader.GetReal(RenderingSection, "exposure", defaults.Exposure);
    settings.Exposure = static_cast<float>(exposure);
    if (!(settings.Exposure > 0.0f) || !std::isfinite(settings.Exposure)) {
        WarnUnusable("exposure", fmt::format("{}", exposure), fmt::format("{}", defaults.Exposure));
        settings.Exposure = defaults.Exposure;
    }
    return settings;
}
