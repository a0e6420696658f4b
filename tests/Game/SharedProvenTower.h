#pragma once

#include "ProvenTowerCache.h"

#include <cstdint>
#include <filesystem>

// One tower proven climbable for all the tests of a build, kept in the game's own cache format in
// a directory below the build, so that the tests needing a proven tower and its climb do not each
// prove it again (half a minute or more). The first test to need it proves it; ctest first runs
// the test in which the game itself proves it, which leaves it there.
//
// Its first candidate, which passes the level's checks, is not proven (one of its jumps holds in
// only 31% of its grid): the proof offers the next.
inline constexpr uint64_t SharedTowerSeed = 83;
inline constexpr int SharedTowerCandidate = 1;

std::filesystem::path SharedProvenTowersDirectory();

// The shared tower, proven now when the build's directory does not hold it yet.
ProvenTower SharedProvenTower();

// Copies the shared tower's files into a game's cache directory (its vantor-container-climb), as
// though that game had proven it.
void CopySharedProvenTower(const std::filesystem::path& cacheDirectory);
// Copies the files of the shared tower, proven by a game, from its cache directory to be shared.
void ShareProvenTower(const std::filesystem::path& cacheDirectory);
