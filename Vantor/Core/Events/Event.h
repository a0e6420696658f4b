#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace Vantor {

enum class EventType {
    None = 0,
    WindowClose = 1,
    WindowResize = 2,
    WindowFocus = 3,
    WindowLostFocus = 4,
    KeyPressed = 9,
    KeyReleased = 10,
    KeyTyped = 11,
    MouseButtonPressed = 12,
    MouseButtonReleased = 13,
    MouseMoved = 14,
    MouseScrolled = 15,
    GamepadButtonPressed = 16,
    GamepadButtonReleased = 17,
};

enum EventCategory {
    CategoryApplication = 1 << 0,
    CategoryInput = 1 << 1,
    CategoryKeyboard = 1 << 2,
    CategoryMouse = 1 << 3,
    CategoryGamepad = 1 << 4,
};

// Declares the type queries every concrete event answers the same way.
#define VANTOR_EVENT_TYPE(type)                                                  \
    static EventType GetStaticType() { return EventType::type; }                 \
    EventType GetEventType() const override { return GetStaticType(); }          \
    const char* GetName() const override { return #type; }

#define VANTOR_EVENT_CATEGORY(flags)                                             \
    int GetCategoryFlags() const override { return flags; }

// Writes the parts one after another with a default string stream: the
// format of every event's diagnostic text.
template <typename... Parts>
std::string Describe(const Parts&... parts)
{
    std::stringstream ss;
    (ss << ... << parts);
    return ss.str();
}

// A window-system notification. Events are built on the stack inside a
// window callback, handed down by reference and gone when it returns.
class Event {
public:
    bool Handled = false;

    virtual EventType GetEventType() const = 0;
    virtual const char* GetName() const = 0;
    virtual int GetCategoryFlags() const = 0;
    virtual std::string ToString() const { return GetName(); }

    bool IsInCategory(EventCategory category) const { return GetCategoryFlags() & category; }

protected:
    Event() = default;
    Event(const Event&) = default;
    // Never deleted through a base pointer: events only live as concrete stack objects.
    ~Event() = default;
};

// Routes an event to the handler written for its concrete class.
class EventDispatcher {
public:
    template <typename T>
    using EventFn = std::function<bool(T&)>;

    explicit EventDispatcher(Event& event) : DispatchedEvent(event) {}

    // Calls the handler when the event is a T and stores its verdict in Handled
    // (a plain assignment, so a later handler returning false clears the flag).
    template <typename T>
    bool Dispatch(const EventFn<T>& handler)
    {
        if (DispatchedEvent.GetEventType() != T::GetStaticType())
            return false;
        DispatchedEvent.Handled = handler(static_cast<T&>(DispatchedEvent));
        return true;
    }

private:
    Event& DispatchedEvent;
};

} // namespace Vantor
