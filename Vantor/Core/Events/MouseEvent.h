/*
 * Mouse events for movement, scrolling and buttons, which Application does not handle itself:
 * passed to its OnEvent, they go to the layers from the top down until one is marked handled.
 */
#pragma once

#include "Core/Events/Event.h"

namespace Vantor {

class MouseMovedEvent final : public Event {
public:
    MouseMovedEvent(float x, float y) : MouseX(x), MouseY(y) {}

    float GetX() const { return MouseX; }
    float GetY() const { return MouseY; }

    // The stream's default format keeps six significant digits, so an x of 1234.5678 is written as
    // 1234.57.
    std::string ToString() const override { return Describe("MouseMovedEvent: ", MouseX, ", ", MouseY); }

    VANTOR_EVENT_TYPE(MouseMoved)
    VANTOR_EVENT_CATEGORY(CategoryMouse | CategoryInput)

private:
    float MouseX;
    float MouseY;
};

class MouseScrolledEvent final : public Event {
public:
    MouseScrolledEvent(float xOffset, float yOffset) : XOffset(xOffset), YOffset(yOffset) {}

    float GetXOffset() const { return XOffset; }
    float GetYOffset() const { return YOffset; }

    std::string ToString() const override { return Describe("MouseScrolledEvent: ", XOffset, ", ", YOffset); }

    VANTOR_EVENT_TYPE(MouseScrolled)
    VANTOR_EVENT_CATEGORY(CategoryMouse | CategoryInput)

private:
    float XOffset;
    float YOffset;
};

// Holds the button and the categories shared by press and release but declares no event type, so
// it stays abstract and only the classes that add one can be built.
class MouseButtonEvent : public Event {
public:
    int GetMouseButton() const { return Button; }

    VANTOR_EVENT_CATEGORY(CategoryMouse | CategoryInput)

protected:
    explicit MouseButtonEvent(int button) : Button(button) {}

    // Protected rather than private because the derived classes' ToString reads it directly.
    int Button;
};

class MouseButtonPressedEvent final : public MouseButtonEvent {
public:
    explicit MouseButtonPressedEvent(int button) : MouseButtonEvent(button) {}

    std::string ToString() const override { return Describe("MouseButtonPressedEvent: ", Button); }

    VANTOR_EVENT_TYPE(MouseButtonPressed)
};

class MouseButtonReleasedEvent final : public MouseButtonEvent {
public:
    explicit MouseButtonReleasedEvent(int button) : MouseButtonEvent(button) {}

    std::string ToString() const override { return Describe("MouseButtonReleasedEvent: ", Button); }

    VANTOR_EVENT_TYPE(MouseButtonReleased)
};

} // namespace Vantor
