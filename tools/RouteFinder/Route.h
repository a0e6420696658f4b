#pragma once

#include "Pushes.h"
#include "Reach.h"

#include "Controls.h"
#include "Core/InputRecording.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// An input that answers whatever state it is given.
class DrivenInput final : public Vantor::Input {
public:
    DrivenInput();
    ~DrivenInput() override;

    DrivenInput(const DrivenInput&) = delete;
    DrivenInput& operator=(const DrivenInput&) = delete;

    Vantor::InputState State;

protected:
    bool IsKeyPressedImpl(int keyCode) override;
    bool IsMouseButtonPressedImpl(int button) override;
    std::pair<float, float> GetMousePositionImpl() override;
    Vantor::GamepadState GetGamepadImpl() override;

private:
    Vantor::Input* Previous;
};

// The level run as the game runs it, without a window: the robot, then the
// containers and cubes, added to one world in the game's order, and every step
// read from the input through the game's Controls before the robot's update and
// the physics step. The same inputs give the same run as the game's.
class LevelRun {
public:
    // With a path, the input of every step is also recorded there.
    explicit LevelRun(const std::optional<std::filesystem::path>& recordTo = std::nullopt);
    ~LevelRun();

    void Step(const Vantor::InputState& input);

    const Vantor::Character& GetRobot() const { return *Robot; }
    // The surfaces with the cubes where they are now.
    std::vector<Surface> GetSurfaces() const { return LevelSurfaces(*Level); }
    int SurfaceUnderRobot() const;
    // The packages in the order the robot collected them.
    const std::vector<int>& GetCollected() const { return Collected; }
    int GetSteps() const { return Steps; }
    btTransform GetCubePose(int cube) const { return Level->GetCubes()[static_cast<size_t>(cube)]->getWorldTransform(); }

private:
    DrivenInput Driven;
    std::unique_ptr<Vantor::InputRecorder> Recorder;
    Controls PlayerControls;
    std::shared_ptr<btDiscreteDynamicsWorld> World;
    std::unique_ptr<Vantor::Character> Robot;
    std::unique_ptr<LevelBodies> Level;
    std::vector<int> Collected;
    int Steps = 0;
};

// Builds the input of a climb from the start through the four packages, leg
// by leg along the reachability graph: walk to a trial's spot, face its way,
// run it, and keep it only if the robot comes to rest where the trial did.
// Every leg is checked in one continuous run from the start, so the result
// plays the same in the game. `push`, when given, is made on the way, before
// the second package.
class RouteBuilder {
public:
    RouteBuilder(TrialWorld& trials, const ReachGraph& graph, std::optional<Push> push, std::ostream& progress);

    // The inputs of every step, or nothing when some leg could not be made.
    std::optional<std::vector<Vantor::InputState>> Build();

private:
    std::unique_ptr<LevelRun> Replay() const;
    std::vector<int> PathTo(int from, int to) const;
    bool CrossTo(int from, int to);
    bool TryWays(int to, const std::vector<Way>& ways);
    bool ClimbTo(int& here, int target);
    // Walks into a package's zone on `surface`: it must be the next package collected.
    bool WalkInto(int surface, const glm::vec2& point, int package);
    bool MakePush();
    std::vector<Way> RankedWays(int from, int to);

    TrialWorld& Trials;
    const ReachGraph& Graph;
    std::optional<Push> PushOnTheWay;
    std::ostream& Progress;
    std::vector<Vantor::InputState> Inputs;
    std::set<std::pair<int, int>> Unmade; // legs no way could be made along
};
