#include "AssetDirectory.h"
#include "CommandLine.h"
#include "Game.h"
#include "MainLayer.h"
#include "TowerGenerator.h"

#include "Core/InputRecording.h"
#include "Core/Log.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

int main(int argc, char** argv)
{
    const CommandLine options = ParseCommandLine(argc, argv);
    if (options.Help || !options.Error.empty()) {
        if (!options.Error.empty())
            std::cerr << "VantorGame: " << options.Error << '\n';
        std::cerr << CommandLineUsage;
        return options.Help ? 0 : 2;
    }

    Vantor::Log::Init();
    Vantor::Log::GetCoreLogger()->warn("Initialized Log");
    // Files named on the command line are where the user is; the demo is among the assets.
    std::error_code ignored;
    const std::optional<std::filesystem::path> recordTo =
        options.RecordTo ? std::optional(std::filesystem::absolute(*options.RecordTo, ignored)) : std::nullopt;
    const std::filesystem::path playerSettings =
        options.SettingsFrom ? std::filesystem::absolute(*options.SettingsFrom, ignored) : PlayerSettingsFile();
    std::optional<std::filesystem::path> replayFrom =
        options.ReplayFrom ? std::optional(std::filesystem::absolute(*options.ReplayFrom, ignored)) : std::nullopt;
    // Without its assets the game could only show an empty window.
    if (!EnterAssetDirectory())
        return 1;
    // A generated tower's demo is the climb that proved it, which comes with the tower.
    const bool towerAsked = options.TowerSeed || options.DailyTower;
    if (options.Demo && !towerAsked)
        replayFrom = DemoRecording;

    // A replay answers in place of the player from the start, so the game is built seeing it.
    std::optional<Vantor::InputReplay> replay;
    if (replayFrom) {
        std::string error;
        std::optional<Vantor::InputRecording> recording = Vantor::ReadInputRecording(*replayFrom, error);
        if (!recording) {
            Vantor::Log::GetClientLogger()->error("Cannot replay the input: {0}", error);
            return 1;
        }
        Vantor::Log::GetClientLogger()->trace("Replaying {0} ({1} steps)", replayFrom->string(),
                                              recording->CountSteps());
        replay.emplace(std::move(*recording));
    }

    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>(playerSettings);
    } catch (const Vantor::StartupError&) {
        return 1; // The window has logged why it could not open.
    }

    // Only the player's own play sets bests; a replay shows its time and leaves them as they are.
    if (replay) {
        game->GetMainLayer().SetSavesBests(false);
        game->GetMainLayer().WatchReplay(options.Demo);
    }
    // The design's tower plays until the one asked for is proven (at once when it was before).
    if (towerAsked)
        game->GetMainLayer().ProveAndPlay(options.DailyTower ? TodaysSeed() : *options.TowerSeed, options.Demo);

    // Recording starts from the input the game saw while it was built.
    std::optional<Vantor::InputRecorder> recorder;
    if (recordTo)
        recorder.emplace(*recordTo);
    game->Run();
    game.reset();
    return 0;
}
