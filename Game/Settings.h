#pragma once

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
};

// Reads the settings file. A missing file, an absent key or a value of the wrong type gives the
// default silently. A value that cannot work (a size of zero, below zero or above maxRenderSize,
// a refresh rate or exposure that is not positive) also gives the default, with one warning on
// the client logger naming the key.
Settings ReadSettings(const std::string& path, uint32_t maxRenderSize);
