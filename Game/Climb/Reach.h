#pragma once

#include "Trial.h"

#include <atomic>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One trial that took the robot from one surface to another.
struct Way {
    Trial How;
    Outcome Result;
};

// Which surfaces the robot can reach from where it starts, and how.
struct ReachGraph {
    int Start = -1;
    std::vector<int> Order;  // reached surfaces, in the order they were reached
    std::vector<int> Parent; // by surface: the one it was first reached from; -1 for the start and the unreached
    std::vector<bool> Reached;
    std::map<std::pair<int, int>, std::vector<Way>> Ways; // (from, to): the trials that made it
    std::vector<float> BestApproach; // by surface: how close the feet came to its top (negative: short)
    std::array<bool, 4> PackagesReached{};
    int Trials = 0;
};

struct SearchOptions {
    float Spacing = 1.5;  // between standing spots, metres
    int Threads = 1;      // trial worlds run side by side
};

// Tries run-ups and jumps from every standing spot of every reached surface
// towards every surface in jumping range, starting from where the robot comes
// to rest at the start, until no trial reaches a new surface. Given the graph
// from `before` a surface (a pushed cube) moved, it only tries the ways to and
// from that surface and on from what they reach.
ReachGraph Explore(const std::vector<TrialWorld*>& worlds, const SearchOptions& options, std::ostream& progress,
                   const ReachGraph* before = nullptr, int moved = -1);

// The reachability graph in plain text: every reached surface with its height
// and the surface it was first reached from, the packages, the highest point,
// and the nearest misses among the surfaces not reached.
void PrintReach(const ReachGraph& graph, const std::vector<Surface>& surfaces, std::ostream& out);

// The share of variations of `trial` a player might make that still come to
// rest on `to`: the jump pressed up to two steps off, the run turned 1.5
// degrees either way, the spot 0.15 m off.
float Room(TrialWorld& world, const Trial& trial, int to);

// The ways in the order of the room each leaves a player (Room), the roomiest
// first and ties in the order given. A way's room is measured only once it may
// be the next: a way with all the room is given as soon as it is found, before
// the rest are measured. Once `cancel` is set, there are no more.
class RoomOrder {
public:
    RoomOrder(TrialWorld& world, std::vector<Way> ways, int to, const std::atomic<bool>* cancel = nullptr);

    // The next way, or null when every way has been given.
    const Way* Next();

private:
    TrialWorld& World;
    std::vector<Way> Ways;
    int To;
    const std::atomic<bool>* Cancel;
    size_t Measured = 0;
    std::vector<std::pair<int, size_t>> Held; // (-score, way) of the measured ways with less than all the room
    bool Sorted = false;
    size_t NextHeld = 0;
};

// The trials from `from` that come to rest on `to`, tried afresh in `world`.
// With `cancel` set, it stops at the next run-up and gives what it found.
std::vector<Way> FindWays(TrialWorld& world, int from, int to, float spacing,
                          const std::atomic<bool>* cancel = nullptr);

// The trials of one run-up from `spot` on `from` along `travel` (a heading in
// degrees) that come to rest on `to`: run off the edge without jumping, and
// jumps pressed a few steps before the edge, holding the run in the air or
// braking once above `to`.
std::vector<Way> WaysOfRunUp(TrialWorld& world, int from, int to, const glm::vec2& spot, float travel,
                             bool diagonal);

bool AllPackages(const ReachGraph& graph);
// The number of surfaces reached, the highest and the packages, on one line.
std::string Summary(const ReachGraph& graph, const std::vector<Surface>& surfaces);

// A trial in words.
std::string Describe(const Trial& trial);

// The surface the robot drops onto from `start`.
int StartSurface(const std::vector<Surface>& surfaces, const glm::vec3& start);
