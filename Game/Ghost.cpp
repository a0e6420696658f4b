#include "Ghost.h"

#include "Core/FrameClock.h"
#include "World/Physics.h"

namespace {

Vantor::TriggerBox PackageZone(const Level& level, size_t package)
{
    return {level.Packages[package].ZoneCentre, PackageZoneSize.x, PackageZoneSize.y, PackageZoneSize.z};
}

} // namespace

Ghost::Ghost(const Level& level, const Vantor::InputRecording& run, const LookSettings& look,
             const KeyBindings& keys)
    : Tower(level), World(Vantor::CreatePhysicsWorld()),
      Robot(std::make_unique<Vantor::Character>(PlayerHeight, PlayerMass, level.PlayerStart, World.get())),
      Bodies(std::make_unique<LevelBodies>(*World, level)), Replay(run, Vantor::InputReplay::Scope::Private),
      RecordedControls(look, &Replay),
      FallZone(level.FallZoneCentre, level.FallZoneSize.x, level.FallZoneSize.y, level.FallZoneSize.z),
      PackageZones{PackageZone(level, 0), PackageZone(level, 1), PackageZone(level, 2), PackageZone(level, 3)}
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
    Bodies.reset();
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
        Robot->Reset(Tower.RespawnPointAfter(Collected)); // at rest, as the player respawns
        Bodies->RespawnCubes();
    }
    Vantor::StepPhysics(*World, dt);
    for (size_t i = 0; i < PackageZones.size(); ++i)
        Collected[i] = Collected[i] || PackageZones[i].Contains(*Robot);
}
