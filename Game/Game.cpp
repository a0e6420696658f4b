#include "Game.h"

#include "MainLayer.h"

#include "Renderer/AssetPreload.h"

#include <stb_image.h>

namespace {

std::unique_ptr<Vantor::AssetPreload> StartReadingAssets()
{
    // Image rows are stored top-down, GL textures bottom-up. The switch is process-wide and holds
    // for every image loaded from here on, including those that models name; it is set before
    // any decoding thread starts.
    stbi_set_flip_vertically_on_load(true);
    return std::make_unique<Vantor::AssetPreload>(MainLayer::PreloadFiles());
}

} // namespace

Game::Game() : Game(StartReadingAssets())
{
}

Vantor::WindowProps Game::WindowProperties()
{
    Vantor::WindowProps props;
    props.Samples = 0;
    return props;
}

Game::Game(std::unique_ptr<Vantor::AssetPreload> assets) : Application(WindowProperties())
{
    auto layer = std::make_unique<MainLayer>(*this, *assets);
    Main = layer.get();
    PushLayer(std::move(layer));
}
