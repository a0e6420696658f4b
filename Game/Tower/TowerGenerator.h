#pragma once

#include "Level.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Towers without end: from a 64-bit seed, a new level built from the design's pieces (the four
// container models in their paints, crates of the design's sizes, four packages, ten lights).
//
// It is built constructively. First the route: a square spiral of container stacks, winding
// inwards, each stack's top a little higher than the one before, so the climb goes round and up
// in legs that are each a comfortable jump (see TowerJumps). Each stack stands on the floor, so
// nothing is ever above a top of the route. Every run of the spiral ends against a taller stack
// that catches a jump landing too far. Once, after a turn, the next top is out of a jump's
// reach, and a crate has to be pushed against its wall to climb it (see TowerPushes). Then side
// tops the robot can jump to that lead nowhere, crates, and lower stacks around the spiral until
// the tower has its number of containers.
//
// Every placement is whole millimetres from the seed's own integer generator (SplitMix64), so the
// same seed gives the same tables, to the byte, on every machine.

// What the route asks of a jump, well inside what the robot can do: it rises 3.5 m and, from a
// run-up, clears some 6 m while rising 2 m (TowerEnvelopeTests measures both with the real
// character). A person presses the jump a couple of steps early or late and runs a degree or two
// off; every figure here leaves room for that. Millimetres.
struct TowerJumps {
    static constexpr int MinRise = 800;
    static constexpr int MaxRise = 2000;
    static constexpr int MinGap = 200;   // open air between two tops along the run
    static constexpr int MaxGap = 600;   // narrower than the robot (0.64 m): it cannot fall in between
    static constexpr int MaxLongGap = 1500;  // now and then a wider gap, over a lower rise
    static constexpr int MaxLongRise = 1500;
    static constexpr int MinRunUp = 3500; // room to run behind the take-off spot
    static constexpr int TakeOffBack = 600; // the take-off spot from the top's edge
    static constexpr int Landing = 5000;  // the depth of a top along the run
    // No top this far above the robot's feet can be jumped onto: a jump lifts them 3.5 m.
    static constexpr int OutOfReach = 3700;
};

// The push of the route, in millimetres. It comes at the start of a run, on a top as long as the
// longest container lying along the run: the turn onto it lands near one end, and just past
// there stands a small crate; against the far end stands the next top, out of a jump's reach.
// Pushed along the top, the crate meets that top's wall, which stops it: a step up, a comfortable
// jump onto the crate and another onto the next top. Where it starts, the next top is too far for
// a jump from the crate.
struct TowerPushes {
    static constexpr int Crate = 2000;      // the crate's edge, as the design's small crates
    static constexpr int Top = 16300;       // the top it is pushed along
    static constexpr int CrateStart = 4500; // the crate's middle from the top's near end: room to land behind it
    static constexpr int Behind = 1550;     // the robot's spot behind the crate's middle
    static constexpr int TakeOff = 2000;    // the jump onto the crate, before its back: a run rises past it in less
    // Steps of pushing. Pushed from its spot the crate meets the wall after 76 to 78 steps
    // (TowerPushTests): a push a little off still brings it there, and the wall stops a longer one.
    static constexpr int Steps = 84;
};

// One leg of the planned route: a run-up on one top and a jump onto the next. The tops are
// numbered as the climb numbers the level's surfaces: a container by its index in
// Level::Containers, a cube by the number of containers plus its index in Level::Cubes.
struct TowerLeg {
    int From = -1;             // the top the robot takes off from
    int To = -1;               // the top it lands on
    glm::vec2 TakeOff{0.0f};   // where it jumps, (x, z)
    glm::vec2 Landing{0.0f};   // where it comes down, (x, z)
    float Heading = 0.0f;      // the way it runs, as the robot's heading in degrees (0 faces -z, 90 faces -x)
    float Rise = 0.0f;         // To's top above From's, metres
    float Gap = 0.0f;          // open air between the two tops along the run, metres
    float RunUp = 0.0f;        // room on From behind the take-off spot, along the run, metres
};

// The push the route makes before one of its legs: the robot stands at Spot behind the crate,
// faces along Heading and walks on for Steps steps; the crate comes to rest in Level::CrateGoal,
// against the wall of the top the leg after it lands on.
struct TowerPush {
    int Leg = -1;          // the leg onto the crate, an index into Route; the next one jumps off it
    int Cube = -1;         // the crate, an index into Level::Cubes
    glm::vec2 Spot{0.0f};  // (x, z)
    float Heading = 0.0f;  // the robot's heading in degrees (0 faces -z, 90 faces -x)
    int Steps = 0;
};

struct TowerOptions {
    // How many containers the tower has, 43 to 150; drawn from the seed when not given.
    std::optional<int> Containers;
};

struct GeneratedTower {
    Level Tower;
    std::vector<TowerLeg> Route;      // from the start to the last package, in order
    std::optional<TowerPush> Push;    // the one push of the route; every tower offered has it
    std::array<int, 4> PackageTops{}; // the container each package stands on
    int Candidate = 0;                // which of the seed's candidates this is

    // The top the robot starts on, then the one each leg lands on.
    std::vector<int> RouteTops() const;
    // The number of the level's surface that is cube `cube` (see TowerLeg).
    int CubeTop(int cube) const { return static_cast<int>(Tower.Containers.size()) + cube; }
};

// What a gate says of a candidate that passed the level's own checks: offer it, or pass it over
// for the next; or stop, when the gate can no longer tell (its proof was cancelled), and offer
// none. A gate may answer with a bool: offer or pass over.
struct TowerGateAnswer {
    TowerGateAnswer(bool offer) : Offer(offer) {}
    static TowerGateAnswer Stop()
    {
        TowerGateAnswer answer(false);
        answer.StopTrying = true;
        return answer;
    }

    bool Offer = false;
    bool StopTrying = false;
};

// Whether a candidate that passed the level's own checks may be offered. The proof that a person
// can climb it (the route driven through the game's controls) is given here; without one every
// candidate that passes the checks is offered.
using TowerGate = std::function<TowerGateAnswer(const GeneratedTower&)>;

inline constexpr int MaxTowerCandidates = 64;

// Candidate `candidate` of `seed`, built but not checked; nothing when its plan found no room,
// for the route or for its push.
std::optional<GeneratedTower> BuildTowerCandidate(uint64_t seed, int candidate, const TowerOptions& options = {});

// The first of the seed's candidates, in order, that passes CheckLevel and `accept`: the same
// seed always gives the same tower. Nothing when none of MaxTowerCandidates does, or when
// `accept` stops the search.
std::optional<GeneratedTower> GenerateTower(uint64_t seed, const TowerOptions& options = {},
                                            const TowerGate& accept = {});

// The tower's tables and route as text, every number to full float precision: the same tower
// gives the same bytes.
std::string FormatTower(const GeneratedTower& tower);

// The tower of the day: the same seed for every player on that date (UTC), read as a number:
// 14 March 2025 is 20250314.
uint64_t DailySeed(int year, unsigned month, unsigned day);
uint64_t TodaysSeed();

// A tower's name as the game shows it: "Tower 20250314".
std::string TowerName(uint64_t seed);
