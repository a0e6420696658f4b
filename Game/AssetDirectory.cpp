/*
 * Settles which directory the game reads its assets from and moves the process there.
 * EnterAssetDirectory gathers the candidates from AssetPlaces, and FindAssetDirectory scores each
 * by how many of the game's files it holds. The winner becomes the working directory, so this has
 * to run before an asset is opened by its relative path.
 */
#include "AssetDirectory.h"

#include "GameAssets.h"

#include "Core/ApplicationDirectory.h"
#include "Core/Log.h"

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace {

int CountGameFiles(const fs::path& directory)
{
    int count = 0;
    // With an error_code, a file that cannot be examined counts as absent instead of throwing.
    std::error_code ignored;
    for (const std::string& file : GameAssets::AllFiles())
        count += fs::is_regular_file(directory / file, ignored);
    return count;
}

} // namespace

std::vector<AssetPlace> AssetPlaces(const fs::path& workingDirectory, const fs::path& executableDirectory)
{
    std::vector<AssetPlace> places = {{workingDirectory, "the working directory"}};
    if (!executableDirectory.empty()) {
        places.push_back({executableDirectory, "beside the executable"});
        // Normalising works on the text alone, without touching the disk, and folds any ".." so
        // that the path reads plainly in the log.
        places.push_back({(executableDirectory / VANTOR_DATA_FROM_BIN).lexically_normal(),
                          "the installed data directory"});
    }
    return places;
}

std::optional<fs::path> FindAssetDirectory(const std::vector<AssetPlace>& places)
{
    const int wanted = static_cast<int>(GameAssets::AllFiles().size());
    std::optional<fs::path> best;
    int bestCount = 0;
    for (const AssetPlace& place : places) {
        const int count = CountGameFiles(place.Directory);
        if (count == wanted)
            return place.Directory;
        // With 8 files wanted and counts of 3, 5 and 5, the second place wins; a count of 0 never
        // gets in, so best stays empty.
        if (count > bestCount) {
            best = place.Directory;
            bestCount = count;
        }
    }
    return best;
}

bool EnterAssetDirectory()
{
    const auto& logger = Vantor::Log::GetClientLogger();
    std::error_code error;
    const std::vector<AssetPlace> places = AssetPlaces(fs::current_path(error), Vantor::GetApplicationDirectory());
    const std::optional<fs::path> found = FindAssetDirectory(places);
    if (!found) {
        std::string looked;
        for (const AssetPlace& place : places)
            looked += fmt::format("{}{} ({})", looked.empty() ? "" : ", ", (place.Directory / "assets").string(),
                                  place.Description);
        logger->error("Cannot find the game's assets; looked in {0}", looked);
        return false;
    }
    // This changes the whole process: relative paths used later resolve here too.
    fs::current_path(*found, error);
    if (error) {
        logger->error("Cannot read the game's assets in {0}: {1}", found->string(), error.message());
        return false;
    }
    logger->info("Reading assets from {0}", (*found / "assets").string());
    return true;
}
