#pragma once

#include "ProvenTowerCache.h"
#include "TowerProof.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

enum class ProvingState {
    Proving,
    Proven,    // the tower and its climb are ready
    Unproven,  // none of the seed's candidates could be proven
    Cancelled, // stopped when asked, before it was done
};

// Where the proof of a seed's tower stands.
struct ProvingStatus {
    uint64_t Seed = 0;
    ProvingState State = ProvingState::Proving;
    int Candidate = 0;  // the candidate being proven now (or last)
    int PassedOver = 0; // candidates whose proof failed before it
    float Share = 0.0f; // of its proof done, 0 to 1
};

// Makes the tower of a seed and proves, candidate after candidate, that a person can climb it, on
// a thread of its own, so the game goes on drawing and answering meanwhile. A proof takes from
// some seconds to a minute. The tower proven is kept in the cache, so the seed is proven once.
//
// Made and read on one thread (the game's); only the proof runs on the other. The state, the
// candidate and the share done may be read at any time; the tower once the state is Proven.
class TowerProving {
public:
    // Starts proving the tower of `seed` with `rules` (whose Cancel and Progress it sets itself),
    // keeping what is proven in `cache`.
    TowerProving(uint64_t seed, ProvenTowerCache cache, TowerProofRules rules = {});
    // Stops the proof and waits for its thread, which ends within a fraction of a second.
    ~TowerProving();

    TowerProving(const TowerProving&) = delete;
    TowerProving& operator=(const TowerProving&) = delete;

    ProvingState GetState() const { return Now.load(); }
    ProvingStatus GetStatus() const { return {Seed, Now.load(), Candidate.load(), PassedOver.load(), Done.load()}; }
    // Asks the proof to stop; the state turns Cancelled once it has.
    void Cancel() { Stop = true; }

    // Once the state is Proven.
    const ProvenTower& GetTower() const { return *Result; }

private:
    void Prove(ProvenTowerCache cache, TowerProofRules rules);

    uint64_t Seed;
    std::atomic<ProvingState> Now{ProvingState::Proving};
    std::atomic<int> Candidate{0};
    std::atomic<int> PassedOver{0};
    std::atomic<float> Done{0.0f};
    std::atomic<bool> Stop{false};
    std::optional<ProvenTower> Result; // written by the proof's thread before the state turns Proven
    std::thread Worker;                // last, so it starts once everything it uses is made
};
