#pragma once

#include "Core/Application.h"

// The game's application: the engine's frame with the game's one layer on it.
class Game : public Vantor::Application {
public:
    Game();
};
