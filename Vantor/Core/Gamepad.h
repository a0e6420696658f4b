#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

// One gamepad in the standard layout of GLFW's gamepad mappings (an Xbox-style
// pad): axes and buttons are indexed by GLFW_GAMEPAD_AXIS_* and
// GLFW_GAMEPAD_BUTTON_*. Plain data, so a recording of the input carries it
// like the keys.
struct GamepadState {
    static constexpr int AxisCount = 6;
    static constexpr int ButtonCount = 15;

    bool Connected = false;
    // Sticks in [-1, 1], y growing downwards (towards the player); triggers
    // from -1 (released) to 1. All 0 without a pad.
    std::array<float, AxisCount> Axes{};
    std::array<bool, ButtonCount> Buttons{};

    // 0 for an axis outside the layout.
    float Axis(int axis) const { return axis >= 0 && axis < AxisCount ? Axes[axis] : 0.0f; }
    // False for a button outside the layout.
    bool Button(int button) const { return button >= 0 && button < ButtonCount && Buttons[button]; }

    bool operator==(const GamepadState&) const = default;
};

// A stick reading with its dead zone taken out: within `deadZone` of the
// centre it reads zero, so a worn stick that does not quite centre holds
// still; beyond it the distance is stretched so that the rim still reads 1.
// The result is never longer than 1.
glm::vec2 ApplyDeadZone(const glm::vec2& stick, float deadZone);

// Chooses the one gamepad the game reads and logs when a pad is picked up or
// dropped: it stays with a pad while that is connected and takes the first
// one present otherwise.
class GamepadSelector {
public:
    struct Pad {
        int Id;
        std::string_view Name; // as the window system gives it; copied only when the pad is taken
    };

    // `connected` lists the pads present now, in the window system's order.
    // Returns the id of the pad to read, or -1 when there is none.
    int Select(const std::vector<Pad>& connected);

private:
    int Current = -1;
    std::string CurrentName;
};

} // namespace Vantor
