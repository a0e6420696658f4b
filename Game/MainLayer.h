#pragma once

#include "Core/Layer.h"

class Game;

// The game: builds the level, runs the rules and renders every frame.
class MainLayer : public Vantor::Layer {
public:
    explicit MainLayer(Game* game);

    void OnUpdate(Vantor::Timestep timestep) override;

private:
    Game* Owner;
};
