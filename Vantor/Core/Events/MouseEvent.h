#pragma once

#include "Core/Events/Event.h"

#include <sstream>

namespace Vantor {

class MouseMovedEvent final : public Event {
public:
    MouseMovedEvent(float x, float y) : MouseX(x), MouseY(y) {}

    float GetX() const { return MouseX; }
    float GetY() const { return MouseY; }

    std::string ToString() const override
    {
        std::stringstream ss;
        ss << "MouseMovedEvent: " << MouseX << ", " << MouseY;
        return ss.str();
    }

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

    std::string ToString() const override
    {
        std::stringstream ss;
        ss << "MouseScrolledEvent: " << XOffset << ", " << YOffset;
        return ss.str();
    }

    VANTOR_EVENT_TYPE(MouseScrolled)
    VANTOR_EVENT_CATEGORY(CategoryMouse | CategoryInput)

private:
    float XOffset;
    float YOffset;
};

class MouseButtonEvent : public Event {
public:
    int GetMouseButton() const { return Button; }

    VANTOR_EVENT_CATEGORY(CategoryMouse | CategoryInput)

protected:
    explicit MouseButtonEvent(int button) : Button(button) {}

    int Button;
};

class MouseButtonPressedEvent final : public MouseButtonEvent {
public:
    explicit MouseButtonPressedEvent(int button) : MouseButtonEvent(button) {}

    std::string ToString() const override
    {
        std::stringstream ss;
        ss << "MouseButtonPressedEvent: " << Button;
        return ss.str();
    }

    VANTOR_EVENT_TYPE(MouseButtonPressed)
};

class MouseButtonReleasedEvent final : public MouseButtonEvent {
public:
    explicit MouseButtonReleasedEvent(int button) : MouseButtonEvent(button) {}

    std::string ToString() const override
    {
        std::stringstream ss;
        ss << "MouseButtonReleasedEvent: " << Button;
        return ss.str();
    }

    VANTOR_EVENT_TYPE(MouseButtonReleased)
};

} // namespace Vantor
