#include "Game.h"

#include "MainLayer.h"

Game::Game()
{
    PushLayer(std::make_unique<MainLayer>(this));
}
