/*
 * Banks each frame's capped time and pays it out in whole steps.
 */
#include "Core/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace Vantor {

int FrameClock::Advance(double frameSeconds)
{
    if (Paused || !std::isfinite(frameSeconds) || frameSeconds < 0.0)
        frameSeconds = 0.0;
    // With less than one step carried over, the 0.25 s cap allows at most 15 steps per call.
    Accumulator += std::min(frameSeconds, MaxFrameTime);

    int steps = 0;
    while (Accumulator >= Step) {
        Accumulator -= Step;
        ++steps;
    }
    Steps += static_cast<uint64_t>(steps);
    return steps;
}

} // namespace Vantor
