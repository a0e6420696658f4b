#pragma once

#include <vector>

// What happened in one simulation step of the game. The rules write these
// facts once; the log, the sound and anything else that reacts reads them.
enum class GameEventType {
    Footstep,         // the robot put a foot down while walking on something
    Jumped,           // the robot took off
    Landed,           // the robot came down on something after being in the air (Speed)
    PackageCollected, // the robot stepped into a package's zone (Package)
    LifeLost,         // a fall cost a life and the robot is back at its checkpoint (LivesLeft)
    Won,              // the last package was collected
    Lost,             // a fall cost the last life
};

struct GameEvent {
    GameEventType Type;
    float Speed = 0.0f;  // Landed: metres per second, downwards
    int Package = -1;    // PackageCollected: the package's index
    int LivesLeft = 0;   // LifeLost
};

using GameEvents = std::vector<GameEvent>;
