#pragma once

#include "Controls.h"
#include "LevelBodies.h"

#include "Core/InputRecording.h"
#include "World/Character.h"
#include "World/TriggerBox.h"

#include <array>
#include <memory>
#include <optional>

class btDiscreteDynamicsWorld;

// The best climb played again beside the player's: a second robot in a physics world of its own
// with the level's bodies, steered by the recording through controls of its own, under the same
// rules of falls and packages. It pushes only its own crates and the player never meets it.
//
// It waits at the start, having played the recording up to its first move, until the player's
// clock starts; from then on it takes one step with each of the player's, so the two climbs are
// timed alike. Once the recording is played through it stands where it finished.
class Ghost {
public:
    // `look` and `keys` are how the mouse turned the robot and which keys walked and jumped when
    // the climb was recorded on `level`.
    Ghost(const Level& level, const Vantor::InputRecording& run, const LookSettings& look, const KeyBindings& keys);
    ~Ghost();

    Ghost(const Ghost&) = delete;
    Ghost& operator=(const Ghost&) = delete;

    // One simulation step of `dt` seconds; call it in every step that the player's clock runs.
    void Step(float dt);

    const Vantor::Character& GetCharacter() const { return *Robot; }
    bool IsFinished() const { return !Pending && Replay.IsFinished(); }

private:
    void Play(float dt, const Vantor::CharacterCommand& command);

    Level Tower;
    std::shared_ptr<btDiscreteDynamicsWorld> World;
    // Made before the level's bodies, as the player's robot is, so the world steps as the game's.
    std::unique_ptr<Vantor::Character> Robot;
    std::unique_ptr<LevelBodies> Bodies;
    Vantor::InputReplay Replay;
    Controls RecordedControls;
    // The first move, taken from the recording while waiting for the player's.
    std::optional<Vantor::CharacterCommand> Pending;
    Vantor::TriggerBox FallZone;
    std::array<Vantor::TriggerBox, 4> PackageZones;
    std::array<bool, 4> Collected{};
};
