#pragma once

#include "Moves.h"

#include <cstdint>
#include <functional>

// How a player makes each move of a climb, off from the recorded one: each
// press off by a whole number of steps, each run turned a little, each push
// held a little shorter or longer, all drawn evenly. Between moves the player
// walks to where the next one starts, through the game's controls.
struct PlayerModel {
    int PressOff = 2;        // steps either way
    float TurnOff = 1.5f;    // degrees either way
    int PushOff = 2;         // steps either way
};

// One climb by the model along `climb`'s moves from the start, its draws from
// `seed`. Won: every move ended where the recorded one did and the four
// packages were collected. Otherwise `Failed` is the move that went astray (or
// the moves' count when a package could not be walked into).
struct ClimbOutcome {
    bool Won = false;
    int Failed = -1;
};
ClimbOutcome ClimbAsPlayer(const RecordedClimb& climb, const PlayerModel& model, uint64_t seed);

// Many climbs, each seeded from `seed` and its number, so the result does not
// depend on the number of threads.
struct WinRate {
    int Climbs = 0;
    int Won = 0;
    double Low = 0.0;  // the 95% interval (Wilson's)
    double High = 0.0;
    std::vector<int> FailedAt; // by move: the climbs that went astray there
};
WinRate ClimbMany(const RecordedClimb& climb, const PlayerModel& model, int climbs, uint64_t seed, int threads,
                  const std::function<void(int done)>& progress = {});
