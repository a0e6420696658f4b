#pragma once

#include <cstdint>

namespace Vantor {

// Turns the wall-clock time of frames into whole simulation steps of one
// fixed length, so the game plays the same at any frame rate. What is left
// over carries into the next frame; a frame simulates at most MaxFrameTime
// of game time and drops the rest, so a stall never makes the game spiral
// into ever longer frames. While paused it runs no steps and lets the wall
// time go by: the steps go on from the same point when it resumes.
class FrameClock {
public:
    static constexpr float Step = 1.0f / 60.0f;
    static constexpr double MaxFrameTime = 0.25;

    // Adds one frame's elapsed seconds and returns how many steps it needs.
    // A negative or non-finite time counts as none, and so does every frame
    // while the clock is paused.
    int Advance(double frameSeconds);

    void SetPaused(bool paused) { Paused = paused; }
    bool IsPaused() const { return Paused; }

    // Game time since the last step, in [0, Step): how far drawing is ahead
    // of the simulation.
    float GetTimeSinceStep() const { return static_cast<float>(Accumulator); }
    // Steps run since the clock began.
    uint64_t GetSteps() const { return Steps; }

private:
    double Accumulator = 0.0;
    uint64_t Steps = 0;
    bool Paused = false;
};

} // namespace Vantor
