#pragma once

#include "Settings.h"

#include <filesystem>
#include <string>

// The player's own settings file: $XDG_CONFIG_HOME/vantor-container-climb/settings.ini (else
// ~/.config/...). Empty when not even the home directory is known.
std::filesystem::path PlayerSettingsFile();

// The text of a settings file that sets every value of `settings`, keys included.
std::string FormatSettings(const Settings& settings);

// The settings the game plays with. The asset directory's settings.ini gives the defaults; the
// player's file, read over them, overrides them key by key. Every change is written back to the
// player's file alone, whole and in one step (a crash leaves the old file or the new one).
//
// A player's file that is there but could not be read whole is never written over in silence:
// the first save sets it aside as settings.ini.damaged and says so, and if it cannot be set
// aside nothing is saved.
class PlayerSettings {
public:
    // An empty `playerFile` plays with the defaults and saves nothing.
    PlayerSettings(const std::filesystem::path& defaultsFile, std::filesystem::path playerFile,
                   const SettingsLimits& limits);

    const Settings& Get() const { return Current; }
    const std::filesystem::path& GetPath() const { return Path; }

    // Takes `settings` as the current ones and writes them. False, after a warning on the client
    // logger, when they could not be written; they are still the current ones.
    bool Save(const Settings& settings);

private:
    std::filesystem::path Path;
    Settings Current;
    bool Damaged = false; // the player's file as read is damaged and still in its place
};
