/*
 * Swaps a scripted input in as the Input instance and puts the old one back on destruction, so
 * nested ones must end in reverse order of creation.
 */
#include "ScriptedInput.h"

#include <GLFW/glfw3.h> // Required for: gamepad axis codes

ScriptedInput::ScriptedInput() : Previous(Vantor::Input::SetInstance(this)) {}

ScriptedInput::~ScriptedInput()
{
    Vantor::Input::SetInstance(Previous);
}

Vantor::GamepadState PadWithSticks(glm::vec2 left, glm::vec2 right)
{
    Vantor::GamepadState pad;
    pad.Connected = true;
    pad.Axes[GLFW_GAMEPAD_AXIS_LEFT_X] = left.x;
    pad.Axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = left.y;
    pad.Axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = right.x;
    pad.Axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = right.y;
    return pad;
}
