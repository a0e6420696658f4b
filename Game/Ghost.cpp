#include "Ghost.h"

#include "Level.h"

#include "Core/FrameClock.h"
#include "World/Physics.h"

namespace {

Vantor::TriggerBox PackageZone(size_t package)
{
    return {Packages[package].ZoneCentre, 2.0f, 4.0f, 2.0f};
}

} // namespace

Ghost::Ghost(const Vantor::InputRecording& run, const LookSettings& look, const KeyBindings& keys)
    : World(Vantor::CreatePhysicsWorld()),
      Robot(std::make_unique<Vantor::Character>(PlayerHeight, PlayerMass, PlayerStart, World.get())),
      Level(std::make_unique<LevelBodies>(*World)), Replay(run, Vantor::InputReplay::Scope::Private),
      RecordedControls(look, &Replay), FallZone(FallZoneCentre, FallZoneSize.x, FallZoneSize.y, FallZoneSize.z),
      PackageZones{PackageZone(0), PackageZone(1), PackageZone(2), PackageZone(3)}
{
    RecordedControls.SetKeys(keys);
    RecordedControls.BeginRun();
    // What the recorded game did before its clock started, done now: the ghost then stands ready
    // to make its first move with the player's.
    const float dt = Vantor::FrameClock::Step;
    while (!Replay.IsFinished()) {
        Replay.AdvanceStep();
        const Vantor::CharacterCommand command = RecordedControls.TakeStepCommand(dt);
        if (AsksToMove(command)) {
            Pending = command;
            break;
        }
        Play(dt, command);
    }
}

Ghost::~Ghost()
{
    Level.reset();
    Robot.reset();
}

void Ghost::Step(float dt)
{
    if (IsFinished())
        return;
    if (Pending) {
        Play(dt, *Pending);
        Pending.reset();
        return;
    }
    Replay.AdvanceStep();
    Play(dt, RecordedControls.TakeStepCommand(dt));
}

// The order of the game's own step: the robot, a fall, the physics, the packages.
void Ghost::Play(float dt, const Vantor::CharacterCommand& command)
{
    Robot->Update(dt, command);
    if (FallZone.Contains(*Robot)) {
        Robot->Reset(RespawnPointAfter(Collected)); // at rest, as the player respawns
        Level->RespawnCubes();
    }
    Vantor::StepPhysics(*World, dt);
    for (size_t i = 0; i < PackageZones.size(); ++i)
        Collected[i] = Collected[i] || PackageZones[i].Contains(*Robot);
}
