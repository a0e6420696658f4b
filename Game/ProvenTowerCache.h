#pragma once

#include "TowerGenerator.h"
#include "TowerProof.h"

#include "Core/InputRecording.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// A generated tower proven climbable by a person, with the climb that proved it.
struct ProvenTower {
    GeneratedTower Tower;
    Vantor::InputRecording Climb;
};

// Raise when a change to the proof may change which candidate of a seed it offers: entries made
// by another version are proven again. (A change to the generator is seen by the tables' hash.)
inline constexpr int TowerProofVersion = 2;

// The towers proven before, so that a seed is proven once and not on every start. Per seed, two
// files in a directory of their own:
//
//   tower-42.txt        which of the seed's candidates was proven
//   tower-42-climb.txt  the climb that proved it, in the recording format (InputRecording.h)
//
// tower-42.txt is text:
//
//   vantor-proven-tower 1
//   proof=1
//   rules=0.95 0.8 1000
//   candidate=2
//   tables=5d1c93a0e8f2b647
//
// `proof` is the TowerProofVersion that made it, `rules` the proof's share of each jump's grid,
// share of the model's climbs won and number of climbs, `candidate` the candidate offered, and
// `tables` a hash of the tables of the seed's candidates up to that one (FormatTower), so the
// candidates passed over are known to be the same too. An entry is trusted only when this build
// would have offered the same tower: the same version and rules, the candidates made again here
// hash the same, and the climb wins on the candidate. An entry of another version or rules is
// passed over quietly and replaced once the tower is proven again; a file that is damaged or does
// not hold is reported with its path and set aside (".damaged"), never written over.
class ProvenTowerCache {
public:
    // vantor-container-climb below the XDG cache directory; empty when there is no home directory.
    static std::filesystem::path DefaultDirectory();

    // No directory: nothing is kept. `rules` are the ones the game proves with.
    explicit ProvenTowerCache(std::filesystem::path directory, const TowerProofRules& rules = {});

    std::filesystem::path EntryPath(uint64_t seed) const;
    std::filesystem::path ClimbPath(uint64_t seed) const;

    // The tower of `seed` proven before, when its entry holds.
    std::optional<ProvenTower> Find(uint64_t seed) const;
    // Keeps a tower just proven, each file written atomically, the climb first; a problem is logged.
    void Keep(const ProvenTower& tower) const;

    // The entry's text for candidate `candidate` of `seed`.
    std::string FormatEntry(uint64_t seed, int candidate) const;

private:
    // Reports a file that cannot be used and moves it aside.
    void SetAside(const std::filesystem::path& path, const std::string& problem) const;
    // Whether a file may be written: it is missing, or it reads as what it should be.
    bool MayReplace(const std::filesystem::path& path, bool entry) const;

    std::filesystem::path Directory;
    std::string Rules; // as the entry's rules line gives them
};

// The hash of the tables of `seed`'s candidates 0 to `candidate`, as an entry gives it.
std::string CandidateTablesHash(uint64_t seed, int candidate);
