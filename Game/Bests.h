#pragma once

#include "RunTimer.h"

#include "Core/InputRecording.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// A player's best times, in simulation steps: the whole climb, and each package's best split
// (the earliest it was ever collected in a won run).
struct BestTimes {
    std::optional<uint64_t> Run;
    std::array<std::optional<uint64_t>, RunTimer::PackageCount> Splits{};

    bool operator==(const BestTimes&) const = default;
};

// The bests file as text:
//
//   vantor-bests 1
//   run=2473
//   package1=590
//
// The first line names the format and its version; then one key = value per line, all optional:
// `run` the whole climb, `package1` to `package4` the splits, in steps of 1/60 s. Blank lines and
// lines starting with # are skipped.
std::string FormatBestTimes(const BestTimes& times);
// On failure returns nothing and puts the reason into `error`.
std::optional<BestTimes> ParseBestTimes(const std::string& text, std::string& error);

// What a won run did against the bests it set out to beat.
struct RunResult {
    uint64_t Time = 0;                  // steps
    bool NewBest = false;               // faster than the best, or the first won run
    std::optional<uint64_t> PreviousBest; // the best it was measured against
};

// The player's bests on one tower and the recording of the best climb, kept in a directory of
// their own: for the design's tower bests.txt and best-run.txt (in the recording format), as they
// always were; for a generated tower the same files named for its seed, bests-tower-42.txt and
// best-run-tower-42.txt. Read once at start; written, each file atomically, when a won run beats
// them. A file that cannot be read or is damaged is reported with its path and set aside
// (".damaged"), never replaced unseen; the game plays on without it.
class PersonalBests {
public:
    // Where the bests live: vantor-container-climb below the XDG data directory; empty when the
    // player has no home directory.
    static std::filesystem::path DefaultDirectory();

    // No directory: bests are kept for this session only. `tower` is the seed of a generated
    // tower, none for the design's.
    explicit PersonalBests(std::filesystem::path directory, std::optional<uint64_t> tower = std::nullopt);

    const BestTimes& GetTimes() const { return Times; }
    // The recording of the best climb, from the start of its game to its last package.
    const std::optional<Vantor::InputRecording>& GetBestRun() const { return BestRun; }
    std::filesystem::path GetTimesPath() const { return Directory / ("bests" + TowerSuffix + ".txt"); }
    std::filesystem::path GetBestRunPath() const { return Directory / ("best-run" + TowerSuffix + ".txt"); }

    // A won run of `timer`, recorded in `run`: keeps and writes whatever it beats.
    RunResult AddWonRun(const RunTimer& timer, const Vantor::InputRecording& run);

private:
    void Load();
    void SetAside(const std::filesystem::path& path, const std::string& problem);
    void Write(const std::filesystem::path& path, const std::string& text);

    std::filesystem::path Directory;
    std::string TowerSuffix; // "" for the design's tower, "-tower-42" for tower 42
    BestTimes Times;
    std::optional<Vantor::InputRecording> BestRun;
    bool Writable = true; // false once a damaged file could not be set aside
};
