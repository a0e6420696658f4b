/*
 * Loads the settings in two layers, the defaults and then the player's file, and writes the full
 * set back to the player's file on each save. The constructor records whether that file could be
 * read whole, and Save uses the record to move a damaged one aside before replacing it. An empty
 * path turns the file off for both.
 */
#include "PlayerSettings.h"

#include "Core/KeyNames.h"
#include "Core/Log.h"
#include "Core/PlayerFiles.h"

#include <fmt/format.h>

namespace {

void Warn(const std::string& text)
{
    // Passed as an argument, not as the format, so braces in a path are printed as they are.
    Vantor::Log::GetClientLogger()->warn("{0}", text);
}

const char* Switch(bool on)
{
    return on ? "true" : "false";
}

} // namespace

std::filesystem::path PlayerSettingsFile()
{
    const std::filesystem::path config = Vantor::ConfigHome();
    // An empty base stays empty; joined, it would name a file relative to the working directory.
    return config.empty() ? config : config / "vantor-container-climb" / "settings.ini";
}

std::string FormatSettings(const Settings& settings)
{
    // Reals in their shortest form that reads back as the same float.
    std::string text = "; Your settings for Vantor: Container Climb, written by the game's menu.\n"
                       "; They override the game's own settings.ini key by key.\n";
    // Save replaces the whole file, so a setting left out here would fall back to its default at
    // the next start.
    text += fmt::format("\n[window]\nwindow_width = {}\nwindow_height = {}\nfullscreen_width = {}\n"
                        "fullscreen_height = {}\nrefresh_rate = {}\nfullscreen = {}\nshowFPS = {}\nshowHUD = {}\n",
                        settings.WindowWidth, settings.WindowHeight, settings.FullscreenWidth,
                        settings.FullscreenHeight, settings.RefreshRate, Switch(settings.Fullscreen),
                        Switch(settings.ShowFPS), Switch(settings.ShowHUD));
    text += fmt::format("\n[rendering]\nexposure = {}\n", settings.Exposure);
    text += fmt::format("\n[audio]\nvolume = {}\nmute = {}\n", settings.Volume, Switch(settings.Mute));
    text += fmt::format("\n[input]\nmouse_sensitivity = {}\ninvert_y = {}\n", settings.MouseSensitivity,
                        Switch(settings.InvertY));
    text += fmt::format("\n[camera]\ndistance = {}\n", settings.CameraDistance);
    text += fmt::format("\n[game]\nghost = {}\n", Switch(settings.ShowGhost));
    text += "\n[keys]\n";
    for (size_t i = 0; i < KeyActionCount; ++i) {
        const auto action = static_cast<KeyAction>(i);
        text += fmt::format("{} = {}\n", KeyBindings::SettingName(action), Vantor::KeyName(settings.Keys[action]));
    }
    return text;
}

PlayerSettings::PlayerSettings(const std::filesystem::path& defaultsFile, std::filesystem::path playerFile,
                               const SettingsLimits& limits)
    : Path(std::move(playerFile))
{
    Current = ReadSettings(defaultsFile.string(), limits);
    // The defaults just read are the base, so a player's file that sets only mute keeps the
    // default volume.
    if (!Path.empty())
        Current = ReadSettings(Path.string(), limits, Current, &Damaged);
}

bool PlayerSettings::Save(const Settings& settings)
{
    // Taken before anything can fail, so the new settings hold for this session even when they
    // cannot be written.
    Current = settings;
    if (Path.empty()) {
        Warn("Settings cannot be saved: there is no home directory to keep them in");
        return false;
    }
    if (Damaged) {
        std::string error;
        const std::filesystem::path aside = Vantor::SetAsideDamaged(Path, error);
        if (aside.empty()) {
            Warn(fmt::format("Settings file {0} could not be read whole and cannot be set aside ({1}); "
                             "your changes are not saved",
                             Path.string(), error));
            return false;
        }
        // Cleared only once the file has been moved; after a failure the next save tries again.
        Damaged = false;
        Warn(fmt::format("Settings file {0} could not be read whole; it is kept as {1} and a new one is written",
                         Path.string(), aside.string()));
    }
    std::string error;
    if (!Vantor::WriteFileAtomically(Path, FormatSettings(settings), error)) {
        Warn(fmt::format("Settings cannot be saved to {0}: {1}", Path.string(), error));
        return false;
    }
    return true;
}
