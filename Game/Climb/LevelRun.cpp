/*
 * Plays a level one fixed step at a time from given input states. Step puts a state into the
 * driven input, lets the controls turn it into a command for the robot, advances the physics and
 * then notes the packages reached.
 */
#include "LevelRun.h"

#include "LevelBodies.h"
#include "Trial.h"

#include "World/Physics.h"

#include <algorithm>

namespace {

// The robot's update, the controls and the physics must all use this same step.
constexpr float StepTime = 1.0f / 60.0f;

} // namespace

// ---- DrivenInput ----

DrivenInput::DrivenInput() : Previous(SetInstance(this)) {}

DrivenInput::~DrivenInput()
{
    // The input that was current before comes back, so nested instances have to end in the reverse
    // order of their making.
    SetInstance(Previous);
}

bool DrivenInput::IsKeyPressedImpl(int keyCode)
{
    return keyCode >= 0 && keyCode < Vantor::InputState::KeyCount && State.Keys[static_cast<size_t>(keyCode)];
}

bool DrivenInput::IsMouseButtonPressedImpl(int button)
{
    return button >= 0 && button < Vantor::InputState::ButtonCount && State.Buttons[static_cast<size_t>(button)];
}

std::pair<float, float> DrivenInput::GetMousePositionImpl()
{
    return {State.CursorX, State.CursorY};
}

Vantor::GamepadState DrivenInput::GetGamepadImpl()
{
    return State.Pad;
}

// ---- LevelRun ----

LevelRun::LevelRun(const Level& level, const std::optional<std::filesystem::path>& recordTo)
    : Recorder(recordTo ? std::make_unique<Vantor::InputRecorder>(*recordTo) : nullptr), Tower(level),
      World(Vantor::CreatePhysicsWorld()),
      Robot(std::make_unique<Vantor::Character>(PlayerHeight, PlayerMass, level.PlayerStart, World.get())),
      Bodies(std::make_unique<LevelBodies>(*World, level))
{
}

LevelRun::~LevelRun()
{
    // Every body leaves the world before it goes.
    Bodies.reset();
    Robot.reset();
}

// One step as the game's frame and rules run it.
void LevelRun::Step(const Vantor::InputState& input)
{
    Driven.State = input;
    Vantor::Input::BeginStep();
    Robot->Update(StepTime, PlayerControls.TakeStepCommand(StepTime));
    Vantor::StepPhysics(*World, StepTime);
    // The zones are tested after the physics step, at the position the step led to.
    const std::array<bool, 4> zones = PackageZonesAt(Tower, Robot->GetPosition());
    for (int package = 0; package < static_cast<int>(zones.size()); ++package) {
        // A package counts once, at its first visit; two reached in one step are listed by index.
        if (zones[package] && std::find(Collected.begin(), Collected.end(), package) == Collected.end())
            Collected.push_back(package);
    }
    ++Steps;
}

void LevelRun::MoveRobotTo(const glm::vec2& spot)
{
    // The height is kept, and the spot's y is the world's z.
    const glm::vec3 now = Vantor::ToGlm(Robot->GetBody()->getWorldTransform().getOrigin());
    Robot->SetPosition(glm::vec3(spot.x, now.y, spot.y));
}

std::vector<Surface> LevelRun::GetSurfaces() const
{
    return LevelSurfaces(*Bodies);
}

int LevelRun::SurfaceUnderRobot() const
{
    return SurfaceUnder(*World, *Robot, GetSurfaces());
}

btTransform LevelRun::GetCubePose(int cube) const
{
    // The index is not checked: it must be below the number of cubes.
    return Bodies->GetCubes()[static_cast<size_t>(cube)]->getWorldTransform();
}
