#include "Game.h"

#include "MainLayer.h"

Game::Game()
{
    auto layer = std::make_unique<MainLayer>(*this);
    Main = layer.get();
    PushLayer(std::move(layer));
}
