#pragma once

#include "Core/Application.h"

class MainLayer;

// The game's application: the engine's frame with the game's one layer on it.
class Game : public Vantor::Application {
public:
    Game();

    MainLayer& GetMainLayer() const { return *Main; }

private:
    MainLayer* Main; // owned by the layer stack
};
