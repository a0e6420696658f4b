#include "Game.h"

#include "MainLayer.h"

#include "Renderer/AssetPreload.h"

#include <malloc.h> // mallopt, glibc
#include <stb_image.h>

namespace {

std::unique_ptr<Vantor::AssetPreload> StartReadingAssets()
{
    // Every thread takes its memory from the one heap, so the blocks of the decoded images,
    // freed on this thread once they are uploaded, are reused by what the driver allocates next
    // (textures, render targets) instead of fresh memory being faulted in page by page. That
    // faulting, not copying, is most of a driver's allocation cost, very much so on a virtual
    // machine, where it made up a third of the main thread's start-up.
    mallopt(M_ARENA_MAX, 1);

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
