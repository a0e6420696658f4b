#include "AssetDirectory.h"
#include "Game.h"

#include "Core/Log.h"

#include <memory>

int main()
{
    Vantor::Log::Init();
    Vantor::Log::GetCoreLogger()->warn("Initialized Log");
    // Without its assets the game could only show an empty window.
    if (!EnterAssetDirectory())
        return 1;

    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>();
    } catch (const Vantor::StartupError&) {
        return 1; // The window has logged why it could not open.
    }
    game->Run();
    return 0;
}
