#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The recording that --demo plays, in the game's assets: a climb from the start through the four
// packages.
inline const std::filesystem::path DemoRecording = "assets/demo/climb.txt";

// What the game was asked to do on its command line.
struct CommandLine {
    bool Demo = false;                                // play a demo (a tower's: the climb that proved it)
    std::optional<std::filesystem::path> ReplayFrom; // play this recording instead of the player's input
    std::optional<std::filesystem::path> RecordTo;   // record the input of every step here
    std::optional<std::filesystem::path> SettingsFrom; // the player's settings file, in place of the usual one
    std::optional<uint64_t> TowerSeed;               // play the tower generated from this seed
    bool DailyTower = false;                          // play the tower of the day
    bool Help = false;
    std::string Error; // why the command line cannot be followed, or ""
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The options, one per line, for --help and after an error.
extern const char* const CommandLineUsage;
