#pragma once

#include "Core/Application.h"

#include <memory>

class MainLayer;

namespace Vantor {
class AssetPreload;
}

// The game's application: the engine's frame with the game's one layer on it.
class Game : public Vantor::Application {
public:
    Game();

    MainLayer& GetMainLayer() const { return *Main; }

    // The game's window. It has no multisampling: the game draws its scene into framebuffers of
    // its own and covers the window with one full-screen quad, which samples could only slow.
    static Vantor::WindowProps WindowProperties();

private:
    // Delegated to by Game(), whose argument, evaluated before the application base opens the
    // window, starts reading the scene's images and models on background threads.
    explicit Game(std::unique_ptr<Vantor::AssetPreload> assets);

    MainLayer* Main; // owned by the layer stack
};
