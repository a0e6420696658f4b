#pragma once

#include "Surfaces.h"

#include "Controls.h"
#include "Core/InputRecording.h"

#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class LevelBodies;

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
//
// It answers the process-wide input while it lives, so one thread runs one at a
// time; trials on other threads use a TrialWorld, which reads no input.
class LevelRun {
public:
    // With a path, the input of every step is also recorded there.
    explicit LevelRun(const Level& level = DesignTower(),
                      const std::optional<std::filesystem::path>& recordTo = std::nullopt);
    ~LevelRun();

    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    void Step(const Vantor::InputState& input);
    // Moves the robot across the top it stands on, keeping its speed: a move is
    // measured from spots near the recorded one this way. Play never does it.
    void MoveRobotTo(const glm::vec2& spot);

    const Level& GetLevel() const { return Tower; }
    const Vantor::Character& GetRobot() const { return *Robot; }
    // The surfaces with the cubes where they are now.
    std::vector<Surface> GetSurfaces() const;
    int SurfaceUnderRobot() const;
    // The packages in the order the robot collected them.
    const std::vector<int>& GetCollected() const { return Collected; }
    int GetSteps() const { return Steps; }
    btTransform GetCubePose(int cube) const;

private:
    DrivenInput Driven;
    std::unique_ptr<Vantor::InputRecorder> Recorder;
    Controls PlayerControls;
    Level Tower;
    std::shared_ptr<btDiscreteDynamicsWorld> World;
    std::unique_ptr<Vantor::Character> Robot;
    std::unique_ptr<LevelBodies> Bodies;
    std::vector<int> Collected;
    int Steps = 0;
};
