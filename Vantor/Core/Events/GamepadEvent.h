#pragma once

#include "Core/Events/Event.h"

namespace Vantor {

// A gamepad button changed between two input samples. Buttons are numbered as
// in GLFW's standard gamepad layout (GLFW_GAMEPAD_BUTTON_A, ..._START, ...).
class GamepadButtonEvent : public Event {
public:
    int GetButton() const { return Button; }

    VANTOR_EVENT_CATEGORY(CategoryGamepad | CategoryInput)

protected:
    explicit GamepadButtonEvent(int button) : Button(button) {}

    int Button;
};

class GamepadButtonPressedEvent final : public GamepadButtonEvent {
public:
    explicit GamepadButtonPressedEvent(int button) : GamepadButtonEvent(button) {}

    std::string ToString() const override { return Describe("GamepadButtonPressedEvent: ", Button); }

    VANTOR_EVENT_TYPE(GamepadButtonPressed)
};

class GamepadButtonReleasedEvent final : public GamepadButtonEvent {
public:
    explicit GamepadButtonReleasedEvent(int button) : GamepadButtonEvent(button) {}

    std::string ToString() const override { return Describe("GamepadButtonReleasedEvent: ", Button); }

    VANTOR_EVENT_TYPE(GamepadButtonReleased)
};

} // namespace Vantor
