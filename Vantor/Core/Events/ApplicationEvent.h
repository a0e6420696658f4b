/*
 * Window events whose static type lets EventDispatcher pick the handler and cast to the concrete
 * class.
 */
#pragma once

#include "Core/Events/Event.h"

#include <cstdint>

namespace Vantor {

// Application's handler returns false for this event, so it goes on to the layers unhandled, and
// takes the viewport size from the window rather than from here.
class WindowResizeEvent final : public Event {
public:
    WindowResizeEvent(uint32_t width, uint32_t height) : Width(width), Height(height) {}

    uint32_t GetWidth() const { return Width; }
    uint32_t GetHeight() const { return Height; }

    std::string ToString() const override { return Describe("WindowResizeEvent: ", Width, ", ", Height); }

    VANTOR_EVENT_TYPE(WindowResize)
    VANTOR_EVENT_CATEGORY(CategoryApplication)

private:
    uint32_t Width;
    uint32_t Height;
};

// Application's handler ends the frame loop and returns true, so only the top layer still sees the
// event unless that layer clears Handled.
class WindowCloseEvent final : public Event {
public:
    WindowCloseEvent() = default;

    VANTOR_EVENT_TYPE(WindowClose)
    VANTOR_EVENT_CATEGORY(CategoryApplication)
};

// The window has become the one that takes keyboard input.
class WindowFocusEvent final : public Event {
public:
    WindowFocusEvent() = default;

    VANTOR_EVENT_TYPE(WindowFocus)
    VANTOR_EVENT_CATEGORY(CategoryApplication)
};

// Another window now takes keyboard input.
class WindowLostFocusEvent final : public Event {
public:
    WindowLostFocusEvent() = default;

    VANTOR_EVENT_TYPE(WindowLostFocus)
    VANTOR_EVENT_CATEGORY(CategoryApplication)
};

} // namespace Vantor
