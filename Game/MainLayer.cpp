#include "MainLayer.h"

#include "Game.h"

#include <glad/gl.h>

MainLayer::MainLayer(Game* game) : Layer("Example"), Owner(game)
{
    glClearColor(0.072f, 0.144f, 0.304f, 1.0f);
}

void MainLayer::OnUpdate(Vantor::Timestep)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
