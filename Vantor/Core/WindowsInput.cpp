#include "Core/WindowsInput.h"

#include "Core/Application.h"

#include <GLFW/glfw3.h>

namespace Vantor {

static_assert(WindowsInput::KeyCount == GLFW_KEY_LAST + 1);
static_assert(WindowsInput::ButtonCount == GLFW_MOUSE_BUTTON_LAST + 1);
static_assert(GamepadState::AxisCount == GLFW_GAMEPAD_AXIS_LAST + 1);
static_assert(GamepadState::ButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1);

// Lives for the whole process; the application's window is fetched afresh on every sample.
static WindowsInput DefaultInput;
thread_local Input* Input::Instance = &DefaultInput;

void WindowsInput::SampleImpl()
{
    Window& window = Application::Get().GetWindow();
    auto* native = static_cast<GLFWwindow*>(window.GetNativeWindow());

    // The window keeps keys and buttons sticky: the first read after a release
    // still says pressed, the second tells the truth. Pressed-and-released
    // since the last sample counts as a tap; a key that was already down in the
    // last sample and is up now is simply released.
    const auto read = [](auto getState, bool wasDown) {
        const bool latched = getState() == GLFW_PRESS;
        const bool down = getState() == GLFW_PRESS;
        return down || (latched && !wasDown);
    };
    // GLFW rejects key codes below Space; none of them names a key.
    for (int key = GLFW_KEY_SPACE; key < KeyCount; ++key) {
        const auto at = static_cast<size_t>(key);
        Keys[at] = read([&] { return glfwGetKey(native, key); }, Keys[at]);
    }
    for (int button = 0; button < ButtonCount; ++button) {
        const auto at = static_cast<size_t>(button);
        Buttons[at] = read([&] { return glfwGetMouseButton(native, button); }, Buttons[at]);
    }

    const auto [x, y] = window.GetCursorPosition();
    Cursor = {static_cast<float>(x), static_cast<float>(y)};

    SampleGamepad();
}

void WindowsInput::SampleGamepad()
{
    ConnectedPads.clear();
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        if (!glfwJoystickIsGamepad(joystick))
            continue;
        const char* name = glfwGetGamepadName(joystick);
        ConnectedPads.push_back({joystick, name ? name : "unnamed gamepad"});
    }

    Pad = GamepadState();
    GLFWgamepadstate state;
    const int joystick = Pads.Select(ConnectedPads);
    if (joystick < 0 || !glfwGetGamepadState(joystick, &state))
        return;
    Pad.Connected = true;
    for (int axis = 0; axis < GamepadState::AxisCount; ++axis)
        Pad.Axes[axis] = state.axes[axis];
    for (int button = 0; button < GamepadState::ButtonCount; ++button)
        Pad.Buttons[button] = state.buttons[button] == GLFW_PRESS;
}

bool WindowsInput::IsKeyPressedImpl(int keyCode)
{
    return keyCode >= 0 && keyCode < KeyCount && Keys[static_cast<size_t>(keyCode)];
}

bool WindowsInput::IsMouseButtonPressedImpl(int button)
{
    return button >= 0 && button < ButtonCount && Buttons[static_cast<size_t>(button)];
}

std::pair<float, float> WindowsInput::GetMousePositionImpl()
{
    return Cursor;
}

} // namespace Vantor
