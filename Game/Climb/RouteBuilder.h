#pragma once

#include "LevelRun.h"
#include "Pushes.h"
#include "Reach.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// Builds the input of a climb from the start through the four packages, leg
// by leg along the reachability graph: walk to a trial's spot, face its way,
// run it, and keep it only if the robot comes to rest where the trial did.
// Every leg is checked in one continuous run from the start, so the result
// plays the same in the game. `push`, when given, is made on the way, before
// the second package.
class RouteBuilder {
public:
    RouteBuilder(TrialWorld& trials, const ReachGraph& graph, std::optional<Push> push, std::ostream& progress);

    // Asked before each trial with the number of legs crossed so far: once it answers false, the
    // build stops and makes nothing.
    void SetGoOn(std::function<bool(int crossed)> goOn) { GoOn = std::move(goOn); }

    // The inputs of every step, or nothing when some leg could not be made.
    std::optional<std::vector<Vantor::InputState>> Build();
    // The inputs that take the robot from the start to rest on `surface`, collecting nothing on purpose.
    std::optional<std::vector<Vantor::InputState>> BuildTo(int surface);

private:
    void Begin();
    std::unique_ptr<LevelRun> Replay() const;
    std::vector<int> PathTo(int from, int to) const;
    bool CrossTo(int from, int to);
    bool TryWays(int to, const std::vector<Way>& ways);
    bool ClimbTo(int& here, int target);
    // Walks into a package's zone on `surface`: it must be the next package collected.
    bool WalkInto(int surface, const glm::vec2& point, int package);
    bool MakePush();
    std::vector<Way> RankedWays(int from, int to);
    bool Stopped();

    TrialWorld& Trials;
    const ReachGraph& Graph;
    std::optional<Push> PushOnTheWay;
    std::ostream& Progress;
    std::vector<Vantor::InputState> Inputs;
    std::set<std::pair<int, int>> Unmade; // legs no way could be made along
    std::function<bool(int crossed)> GoOn;
    int Crossed = 0;
    bool Stop = false;
};
