#pragma once

#include "KeyBindings.h"

#include <cstdint>
#include <string>

// The user-adjustable settings of assets/settings.ini, with their defaults.
struct Settings {
    uint32_t WindowWidth = 1280;
    uint32_t WindowHeight = 768;
    uint32_t FullscreenWidth = 1920;
    uint32_t FullscreenHeight = 1080;
    uint32_t RefreshRate = 60;
    bool Fullscreen = false;
    bool ShowFPS = false;
    bool ShowHUD = true;
    float Exposure = 1.0f;
    float Volume = 1.0f; // loudness of every sound, 0 to 1
    bool Mute = false;
    float MouseSensitivity = 1.0f; // factor on every angle the mouse turns
    bool InvertY = false;          // vertical look the other way round, mouse and stick
    bool ShowGhost = true;         // the ghost of the best climb races the player
    float CameraDistance = 10.0f;  // metres from the robot to the follow camera
    KeyBindings Keys;
};

// The follow camera's distance stays within these, in metres.
constexpr float MinCameraDistance = 3.0f;
constexpr float MaxCameraDistance = 15.0f;

// What the machine can show, which bounds the sizes a settings file may ask for.
struct SettingsLimits {
    uint32_t MaxRenderSize = 0; // the largest render target the graphics driver allows, either way
    uint32_t ScreenWidth = 0;   // the largest monitor's current mode; 0: not known, no bound
    uint32_t ScreenHeight = 0;
};

// Reads the settings file. A missing file or an absent key gives the default silently. Every
// mistake gives one warning on the client logger and is otherwise passed over: a file that cannot
// be read (it then gives the defaults), a line that is not a key = value pair, a key given twice
// (its first value counts), and a value that is not wholly of its type or cannot work (a size of
// zero, below zero or above the render limit, a refresh rate that is not positive, an exposure
// or mouse sensitivity that is not in (0, 100], a volume outside [0, 1], all checked as the
// float the game keeps, so a number that becomes 0 or a subnormal float is refused too), which
// takes the default. A line longer than the parser takes is warned about with its number and
// ignored whole. A window larger than the screen is reduced to the screen's size.
// Keys the file does not set keep their value in `defaults`, so a second file can be read over a
// first one. `damaged`, when given, tells whether the file is there but could not be read whole
// (unreadable, or a line that is not a setting).
Settings ReadSettings(const std::string& path, const SettingsLimits& limits, const Settings& defaults = Settings{},
                      bool* damaged = nullptr);
