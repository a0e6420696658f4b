#pragma once

#include "Moves.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// How a player makes each move of a climb, off from the recorded one: each
// press off by a whole number of steps, each run turned a little, each push
// held a little shorter or longer, all drawn evenly. Between moves the player
// walks to where the next one starts, through the game's controls.
struct PlayerModel {
    int PressOff = 2;        // steps either way
    float TurnOff = 1.5f;    // degrees either way
    int PushOff = 2;         // steps either way
};

// How a climb makes one of its moves: varied from the recorded one, and
// started from the recorded spot shifted.
struct MoveAim {
    Variation Off;
    SpotShift Shift;

    bool operator==(const MoveAim&) const = default;
};

// A climb along `climb`'s moves from the start. Won: every move ended where
// the recorded one did and the four packages were collected. Otherwise
// `Failed` is the move that went astray (or the moves' count when a package
// could not be walked into).
struct ClimbOutcome {
    bool Won = false;
    int Failed = -1;
};

// Climbs from the start, walking to each move through the game's controls and
// making it as `aim` says; the input of every step is appended to `inputs`.
ClimbOutcome ClimbAlong(const RecordedClimb& climb, const std::function<MoveAim(size_t move)>& aim,
                        std::vector<Vantor::InputState>& inputs);

// The way to make a jump leg with the most room about it: of the presses
// -4..+4 steps and turns -3..+3 degrees about the recorded leg, the one whose
// +-2 steps x +-1.5 degree grid holds most (ties go to a wider grid, then to
// the smaller change), started from the middle of the room its spot has aside
// there.
// Of no use once `stop` is set, which ends it soon.
MoveAim RoomiestAim(const RecordedClimb& climb, const Move& move, const std::atomic<bool>* stop = nullptr);

// The climb made again with each of `legs` (indices of jump legs among its
// moves) made its roomiest way, on `threads` threads, the walks between moves
// as the player model's. A leg that goes astray that way is made as recorded
// instead. Returns the climb's input, or nothing when it does not win or
// `stop` was set.
std::optional<std::vector<Vantor::InputState>> CentreClimb(const RecordedClimb& climb, const std::vector<size_t>& legs,
                                                           int threads, const std::atomic<bool>* stop = nullptr);

// One climb by the model, its draws from `seed`.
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
// "945 of 1000 (94.5%, 95% interval 92.9-95.8%)"
std::string DescribeWinRate(const WinRate& rate);

// Once `stop` is set no further climb begins, and the rate counts only those made.
WinRate ClimbMany(const RecordedClimb& climb, const PlayerModel& model, int climbs, uint64_t seed, int threads,
                  const std::function<void(int done)>& progress = {}, const std::atomic<bool>* stop = nullptr);
