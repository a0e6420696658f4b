/*
 * Rescales stick readings and keeps the chosen pad from one call to the next.
 */
#include "Core/Gamepad.h"

#include "Core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Vantor {

glm::vec2 ApplyDeadZone(const glm::vec2& stick, float deadZone)
{
    const float length = glm::length(stick);
    // Written as a negation so that a NaN length also reads as zero.
    if (!(length > deadZone))
        return glm::vec2(0.0f);
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5; longer corner readings are
    // held at 1.
    const float stretched = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return stick * (stretched / length);
}

int GamepadSelector::Select(const std::vector<Pad>& connected)
{
    const auto isCurrent = [this](const Pad& pad) { return pad.Id == Current; };
    // Tested before the pick below, so a lost pad is replaced within the same call.
    if (Current >= 0 && std::none_of(connected.begin(), connected.end(), isCurrent)) {
        Log::GetCoreLogger()->info("Gamepad disconnected: {0}", CurrentName);
        Current = -1;
    }
    if (Current < 0 && !connected.empty()) {
        Current = connected.front().Id;
        CurrentName = connected.front().Name;
        Log::GetCoreLogger()->info("Gamepad connected: {0}", CurrentName);
    }
    return Current;
}

} // namespace Vantor
