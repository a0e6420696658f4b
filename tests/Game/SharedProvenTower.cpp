/*
 * Keeps one proven tower on disk for many tests, so that the slow proof runs only when the shared
 * directory has no entry for the seed. The copy functions move its entry and climb files between
 * that directory and a game's cache, in either direction.
 */
#include "SharedProvenTower.h"

#include "TowerProving.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

std::filesystem::path SharedProvenTowersDirectory()
{
    return SHARED_PROVEN_TOWERS;
}

ProvenTower SharedProvenTower()
{
    const ProvenTowerCache cache(SharedProvenTowersDirectory());
    if (std::optional<ProvenTower> found = cache.Find(SharedTowerSeed))
        return *found;
    const TowerProving proving(SharedTowerSeed, cache);
    // Any state but Proving ends the wait, failure included, which the check below reports.
    while (proving.GetState() == ProvingState::Proving)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(proving.GetState(), ProvingState::Proven);
    return proving.GetTower();
}

namespace {

void CopyProvenTower(const std::filesystem::path& fromDirectory, const std::filesystem::path& toDirectory)
{
    const ProvenTowerCache from(fromDirectory);
    const ProvenTowerCache to(toDirectory);
    // copy_file does not create missing directories.
    std::filesystem::create_directories(toDirectory);
    for (const auto& [file, copy] : {std::pair(from.EntryPath(SharedTowerSeed), to.EntryPath(SharedTowerSeed)),
                                     std::pair(from.ClimbPath(SharedTowerSeed), to.ClimbPath(SharedTowerSeed))})
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
}

} // namespace

void CopySharedProvenTower(const std::filesystem::path& cacheDirectory)
{
    // Called only so that the files exist before they are copied.
    SharedProvenTower();
    CopyProvenTower(SharedProvenTowersDirectory(), cacheDirectory);
}

void ShareProvenTower(const std::filesystem::path& cacheDirectory)
{
    // Proves nothing itself, so both files must already be in cacheDirectory.
    CopyProvenTower(cacheDirectory, SharedProvenTowersDirectory());
}
