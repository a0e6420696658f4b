#pragma once

#include "Level.h"
#include "PlayerSettings.h"

#include "Core/Application.h"

#include <filesystem>
#include <memory>

class MainLayer;

namespace Vantor {
class AssetPreload;
}

// The game's application: the engine's frame with the game's one layer on it.
class Game : public Vantor::Application {
public:
    // Plays `level` with the player's settings in `playerSettings` over the asset directory's; an
    // empty path plays with the asset directory's alone and saves nothing.
    explicit Game(const std::filesystem::path& playerSettings = PlayerSettingsFile(),
                  const Level& level = DesignTower());

    MainLayer& GetMainLayer() const { return *Main; }

    // The game's window. It has no multisampling: the game draws its scene into framebuffers of
    // its own and covers the window with one full-screen quad, which samples could only slow.
    static Vantor::WindowProps WindowProperties();

private:
    // Delegated to by the public constructor, whose first argument, evaluated before the
    // application base opens the window, starts reading the scene's images and models on background threads.
    Game(std::unique_ptr<Vantor::AssetPreload> assets, const std::filesystem::path& playerSettings,
         const Level& level);

    MainLayer* Main; // owned by the layer stack
};
