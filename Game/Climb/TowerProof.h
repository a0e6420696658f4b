#pragma once

#include "Climbs.h"
#include "TowerGenerator.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// The proof that a person can climb a generated tower. Its planned route is
// driven through the game's controls from the start, leg by leg, and recorded;
// every jump of that climb must hold across its grid of presses and turns, and
// whole climbs by the player model must win often enough.
struct TowerProofRules {
    float LegShare = 0.95f; // of each jump's +-2 steps x +-1.5 degree grid
    float WinShare = 0.80f; // of the model's climbs
    int Climbs = 1000;
    // The model's climbs end once the verdict is settled (so many won, or too many lost): the
    // verdict is the same as all of them give. With EveryClimb, all are climbed, for the figures.
    bool EveryClimb = false;
    int Threads = 2;
    // Set by another thread to stop the proof soon; a stopped proof is not proven.
    const std::atomic<bool>* Cancel = nullptr;
    // Called now and then with the share of this candidate's proof done, 0 to 1: from one of the
    // proof's threads at a time, each share more than the one before.
    std::function<void(float done)> Progress;
};

struct TowerProof {
    bool Proven = false;
    std::string Verdict;                   // why not, or a summary of why; "cancelled" when stopped
    std::vector<Vantor::InputState> Demo;  // the climb along the route; empty when it could not be driven
    std::vector<float> LegShares;          // by jump leg
    WinRate Climbs;                        // of all the climbs, or of the first ones, which settled the verdict
    // Seconds taken: driving the route, measuring (and making roomier) its jumps, the model's climbs.
    double DriveSeconds = 0.0, LegSeconds = 0.0, ClimbSeconds = 0.0;
    double Seconds() const { return DriveSeconds + LegSeconds + ClimbSeconds; }
};

// The verdict of a proof stopped by TowerProofRules::Cancel.
inline constexpr const char* CancelledVerdict = "cancelled";

TowerProof ProveTower(const GeneratedTower& tower, const TowerProofRules& rules = {});

// The proof as a gate for the generator: a candidate is offered only when proven. A cancelled
// proof stops the generator trying further candidates. When `last` is given, it holds the proof
// of the last candidate tried, so the offered tower's comes with it.
TowerGate ProvenTowers(const TowerProofRules& rules = {}, TowerProof* last = nullptr);
