#include "Settings.h"

#include "ParseNumber.h"

#include "Core/KeyNames.h"
#include "Core/Log.h"

#include <INIReader.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace {

constexpr const char* WindowSection = "window";
constexpr const char* RenderingSection = "rendering";
constexpr const char* AudioSection = "audio";
constexpr const char* InputSection = "input";
constexpr const char* GameSection = "game";
constexpr const char* CameraSection = "camera";
constexpr const char* KeysSection = "keys";

// Beyond this the picture is white whatever the scene holds.
constexpr float MaxExposure = 100.0f;
// Beyond this a pixel of mouse motion turns the robot round more than once.
constexpr float MaxMouseSensitivity = 100.0f;
// The INI parser reads a line into a buffer of 200 bytes that also holds its line break and a
// terminating zero; a longer line is cut there and its tail read as a line of its own.
constexpr size_t MaxLineBytes = 198;

void Warn(const std::string& text)
{
    Vantor::Log::GetClientLogger()->warn("{0}", text);
}

void WarnUnusable(const char* key, const std::string& value, const std::string& fallback)
{
    Warn(fmt::format("Setting {0} = {1} cannot be used; using {2}", key, value, fallback));
}

// The whole file as text, or nothing (after one warning) when it cannot serve as a settings file.
// A file that is not there is no mistake: every key then takes its default without a word.
std::optional<std::string> ReadSettingsText(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return std::nullopt;

    const auto unreadable = [&path](const std::string& reason) {
        Warn(fmt::format("Settings file {0} cannot be read ({1}); using the defaults", path, reason));
        return std::nullopt;
    };
    if (status.type() == fs::file_type::directory)
        return unreadable("it is a directory");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return unreadable(std::strerror(errno));
    std::stringstream content;
    content << file.rdbuf();
    if (file.bad())
        return unreadable("it cannot be read to the end");
    std::string text = content.str();
    // Text never holds a zero byte; the parser would take one for the end of the file.
    if (text.find('\0') != std::string::npos)
        return unreadable("it is not a text file");
    return text;
}

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The words the settings file has always accepted for a switch.
std::optional<bool> ParseBoolean(const std::string& text)
{
    const std::string word = Lowercase(text);
    if (word == "true" || word == "yes" || word == "on" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "off" || word == "0")
        return false;
    return std::nullopt;
}

// Empties every line longer than the parser takes, with a warning naming it, so that no part of
// it is read: the tail of a long comment must never become a setting. The line break stays, so
// later lines keep their numbers.
void DropLongLines(std::string& text, const std::string& path)
{
    size_t lineNumber = 1;
    for (size_t start = 0; start < text.size(); ++lineNumber) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end - start > MaxLineBytes) {
            Warn(fmt::format("Settings file {0}: line {1} is longer than {2} bytes; it is ignored", path,
                             lineNumber, MaxLineBytes));
            text.erase(start, end - start);
            end = start;
        }
        start = end + 1;
    }
}

// The float nearest `value`, or nothing when there is none that stands for it: a NaN, a number
// beyond the float range, and a non-zero one that becomes 0 or a subnormal float.
std::optional<float> NarrowToFloat(double value)
{
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    const float narrowed = static_cast<float>(value);
    if (std::isnormal(narrowed) || value == 0.0)
        return narrowed;
    return std::nullopt;
}

class SettingsFile {
public:
    explicit SettingsFile(const std::string& path) : Text(ReadSettingsText(path))
    {
        if (!Text) {
            std::error_code error;
            Damaged = std::filesystem::exists(path, error);
            return;
        }
        DropLongLines(*Text, path);
        Reader.emplace(Text->data(), Text->size());
        Damaged = Reader->ParseError() != 0;
        if (Reader->ParseError() > 0)
            Warn(fmt::format("Settings file {0}: line {1} is not a section, a key = value pair or a comment; "
                             "it is skipped",
                             path, Reader->ParseError()));
    }

    // The text of a key, or nothing when the file does not set it. A key given more than once is
    // warned about; its first value counts.
    std::optional<std::string> Value(const char* section, const char* key) const
    {
        if (!Reader || !Reader->HasValue(section, key))
            return std::nullopt;
        std::string value = Reader->Get(section, key, "");
        // The reader joins the values of a repeated key with line breaks.
        if (const size_t end = value.find('\n'); end != std::string::npos) {
            value.resize(end);
            Warn(fmt::format("Setting {0} is given more than once; using the first, {1}", key, value));
        }
        return value;
    }

    // An integer in [1, maximum], or the default with a warning.
    uint32_t PositiveInteger(const char* section, const char* key, uint32_t defaultValue, long maximum) const
    {
        const std::optional<std::string> text = Value(section, key);
        if (!text)
            return defaultValue;
        const std::optional<long> value = ParseNumber<long>(*text);
        if (!value || *value < 1 || *value > maximum) {
            WarnUnusable(key, *text, std::to_string(defaultValue));
            return defaultValue;
        }
        return static_cast<uint32_t>(*value);
    }

    bool Boolean(const char* section, const char* key, bool defaultValue) const
    {
        const std::optional<std::string> text = Value(section, key);
        if (!text)
            return defaultValue;
        const std::optional<bool> value = ParseBoolean(*text);
        if (!value) {
            WarnUnusable(key, *text, defaultValue ? "true" : "false");
            return defaultValue;
        }
        return *value;
    }

    // A real number in (0, maximum], or the default with a warning.
    float PositiveReal(const char* section, const char* key, float defaultValue, float maximum) const
    {
        return Real(section, key, defaultValue, [maximum](float value) { return value > 0.0f && value <= maximum; });
    }

    // A real number in [minimum, maximum], or the default with a warning.
    float RealBetween(const char* section, const char* key, float defaultValue, float minimum, float maximum) const
    {
        return Real(section, key, defaultValue,
                    [minimum, maximum](float value) { return value >= minimum && value <= maximum; });
    }

    // Gives `action` the named key in `keys`, or warns and leaves `keys` as they are.
    void Key(KeyAction action, KeyBindings& keys) const
    {
        const char* key = KeyBindings::SettingName(action);
        const std::optional<std::string> text = Value(KeysSection, key);
        if (text && !keys.Bind(action, Vantor::KeyFromName(*text)))
            WarnUnusable(key, *text, std::string(Vantor::KeyName(keys[action])));
    }

    bool IsDamaged() const { return Damaged; }

private:
    // A real number that `isUsable` accepts (a NaN never is), or the default with a warning. The
    // check is made on the float the game keeps, so a number that only rounds into range, a tiny
    // one that becomes 0 and a subnormal one are all refused.
    template <typename Predicate>
    float Real(const char* section, const char* key, float defaultValue, Predicate isUsable) const
    {
        const std::optional<std::string> text = Value(section, key);
        if (!text)
            return defaultValue;
        const std::optional<double> value = ParseNumber<double>(*text);
        const std::optional<float> narrowed = value ? NarrowToFloat(*value) : std::nullopt;
        if (!narrowed || !isUsable(*narrowed)) {
            WarnUnusable(key, *text, fmt::format("{}", defaultValue));
            return defaultValue;
        }
        return *narrowed;
    }

    std::optional<std::string> Text;
    std::optional<INIReader> Reader;
    bool Damaged = false;
};

// A window no larger than the screen: a bigger one cannot be seen whole and only costs memory.
uint32_t FitScreen(const char* key, uint32_t size, uint32_t screen)
{
    if (screen == 0 || size <= screen)
        return size;
    Warn(fmt::format("Setting {0} = {1} is larger than the screen; using {2}", key, size, screen));
    return screen;
}

} // namespace

Settings ReadSettings(const std::string& path, const SettingsLimits& limits, const Settings& defaults, bool* damaged)
{
    const SettingsFile file(path);
    Settings settings = defaults;

    // The window system takes the refresh rate as an int.
    const long maxRate = std::numeric_limits<int>::max();
    const long maxSize = limits.MaxRenderSize;

    settings.WindowWidth = FitScreen("window_width",
                                     file.PositiveInteger(WindowSection, "window_width", defaults.WindowWidth, maxSize),
                                     limits.ScreenWidth);
    settings.WindowHeight = FitScreen("window_height",
                                      file.PositiveInteger(WindowSection, "window_height", defaults.WindowHeight, maxSize),
                                      limits.ScreenHeight);
    settings.FullscreenWidth = file.PositiveInteger(WindowSection, "fullscreen_width", defaults.FullscreenWidth, maxSize);
    settings.FullscreenHeight = file.PositiveInteger(WindowSection, "fullscreen_height", defaults.FullscreenHeight, maxSize);
    settings.RefreshRate = file.PositiveInteger(WindowSection, "refresh_rate", defaults.RefreshRate, maxRate);
    settings.Fullscreen = file.Boolean(WindowSection, "fullscreen", defaults.Fullscreen);
    settings.ShowFPS = file.Boolean(WindowSection, "showFPS", defaults.ShowFPS);
    settings.ShowHUD = file.Boolean(WindowSection, "showHUD", defaults.ShowHUD);
    settings.Exposure = file.PositiveReal(RenderingSection, "exposure", defaults.Exposure, MaxExposure);
    settings.Volume = file.RealBetween(AudioSection, "volume", defaults.Volume, 0.0f, 1.0f);
    settings.Mute = file.Boolean(AudioSection, "mute", defaults.Mute);
    settings.MouseSensitivity =
        file.PositiveReal(InputSection, "mouse_sensitivity", defaults.MouseSensitivity, MaxMouseSensitivity);
    settings.InvertY = file.Boolean(InputSection, "invert_y", defaults.InvertY);
    settings.ShowGhost = file.Boolean(GameSection, "ghost", defaults.ShowGhost);
    settings.CameraDistance =
        file.RealBetween(CameraSection, "distance", defaults.CameraDistance, MinCameraDistance, MaxCameraDistance);
    for (size_t action = 0; action < KeyActionCount; ++action)
        file.Key(static_cast<KeyAction>(action), settings.Keys);
    if (damaged)
        *damaged = file.IsDamaged();
    return settings;
}
