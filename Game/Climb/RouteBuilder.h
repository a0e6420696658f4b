#pragma once

#include "LevelRun.h"
#include "Parallel.h"
#include "Pushes.h"
#include "Reach.h"

#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// A push the route makes on its way: once the packages before `BeforePackage`
// are collected, the robot climbs to the surface the push is made from and
// makes it, and then goes on to that package.
struct RoutePush {
    Push Made;
    int BeforePackage = 0;
};

// Builds the input of a climb from the start through the four packages, leg
// by leg along the reachability graph: walk to a trial's spot, face its way,
// run it, and keep it only if the robot comes to rest where the trial did.
// Every leg is checked in one continuous run from the start, so the result
// plays the same in the game. `push`, when given, is made on the way.
//
// The run that reached the end of the inputs so far is kept, so a way that is
// made needs no replay from the start; only a way that fails costs one.
class RouteBuilder {
public:
    RouteBuilder(TrialWorld& trials, const ReachGraph& graph, std::optional<RoutePush> push, std::ostream& progress);

    // Between legs and between ways, the build gives up (and makes nothing) once `cancel` is set.
    void StopWhen(const std::atomic<bool>* cancel) { Cancel = cancel; }
    // Called with every surface reached along the route, in order.
    void OnReached(std::function<void(int surface)> reached) { Reached = std::move(reached); }
    // How a leg is searched for again once a cube at either end of it has moved (pushed, or
    // nudged by a landing): by default from spots all over its top (FindWays).
    using LegSearch = std::function<std::vector<Way>(int from, int to)>;
    void SearchLegsWith(LegSearch search) { Search = std::move(search); }

    // The inputs of every step, or nothing when some leg could not be made.
    std::optional<std::vector<Vantor::InputState>> Build();
    // The inputs that take the robot from the start to rest on `surface`, collecting nothing on purpose.
    std::optional<std::vector<Vantor::InputState>> BuildTo(int surface);

private:
    void Begin();
    std::unique_ptr<LevelRun> Replay() const;
    // The run at the end of the inputs, to go on from: the kept one, or a replay.
    std::unique_ptr<LevelRun> TakeRun();
    const LevelRun& CurrentRun();
    bool IsCancelled() const { return IsRaised(Cancel); }
    std::vector<int> PathTo(int from, int to) const;
    bool CrossTo(int from, int to);
    // Tries the ways `next` gives, in that order, until one is made or there are no more.
    bool TryWays(int to, const std::function<const Way*()>& next);
    bool ClimbTo(int& here, int target);
    bool ClimbThroughPackages();
    // Walks into a package's zone on `surface`: it must be the next package collected.
    bool WalkInto(int surface, const glm::vec2& point, int package);
    bool MakePush();
    std::vector<Way> WaysOfLeg(int from, int to);

    TrialWorld& Trials;
    const ReachGraph& Graph;
    std::optional<RoutePush> PushOnTheWay;
    std::ostream& Progress;
    const std::atomic<bool>* Cancel = nullptr;
    std::function<void(int surface)> Reached;
    LegSearch Search;
    std::vector<Vantor::InputState> Inputs;
    std::unique_ptr<LevelRun> Run; // played exactly Inputs, when kept
    std::set<std::pair<int, int>> Unmade; // legs no way could be made along
};
