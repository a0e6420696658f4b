#include "Game.h"

#include "MainLayer.h"

#include "Core/Heap.h"
#include "Renderer/AssetPreload.h"

#include <stb_image.h>

namespace {

std::unique_ptr<Vantor::AssetPreload> StartReadingAssets()
{
    // The decoded images, freed on this thread once uploaded, are then reused by what the driver
    // allocates next (textures, render targets), and the rest of what start-up allocates lands on
    // huge pages instead of being faulted in 4 KiB at a time: that faulting was most of the
    // start-up's cost on a virtual machine. The game's heap stays well inside the reserve.
    Vantor::ReserveHeap(256 << 20);

    // Image rows are stored top-down, GL textures bottom-up. The switch is process-wide and holds
    // for every image loaded from here on, including those that models name; it is set before
    // any decoding thread starts.
    stbi_set_flip_vertically_on_load(true);
    return std::make_unique<Vantor::AssetPreload>(MainLayer::PreloadFiles());
}

} // namespace

Game::Game(const std::filesystem::path& playerSettings, const Level& level)
    : Game(StartReadingAssets(), playerSettings, level)
{
}

Vantor::WindowProps Game::WindowProperties()
{
    Vantor::WindowProps props;
    props.Samples = 0;
    return props;
}

Game::Game(std::unique_ptr<Vantor::AssetPreload> assets, const std::filesystem::path& playerSettings,
           const Level& level)
    : Application(WindowProperties())
{
    auto layer = std::make_unique<MainLayer>(*this, *assets, playerSettings, level);
    Main = layer.get();
    PushLayer(std::move(layer));
}
