#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// Where the game's assets/ directory may be, in the order the game looks.
struct AssetPlace {
    std::filesystem::path Directory; // the directory that would hold assets/
    const char* Description;         // what that directory is to the user
};

// The working directory, then the executable's own directory (a build tree), then the data
// directory of an installed game, found from the executable's directory.
std::vector<AssetPlace> AssetPlaces(const std::filesystem::path& workingDirectory,
                                    const std::filesystem::path& executableDirectory);

// The first place whose assets/ holds every file the game loads. Failing that, the place holding
// the most of them (the loaders then name each file that is missing), the first such on a tie;
// nothing when no place holds any of them.
std::optional<std::filesystem::path> FindAssetDirectory(const std::vector<AssetPlace>& places);

// Finds the game's assets and makes the directory that holds them the working directory, so every
// asset path the game names ("assets/...") is read from there, and says on the client logger
// where that is. When no place holds them, logs one error line naming every place looked in and
// returns false.
bool EnterAssetDirectory();
