/*
 * Checks what each event reports about itself and how the dispatcher hands an event to a handler.
 * A table holds one event of each kind with its expected type, number, name, categories and text,
 * and one loop compares them all. The dispatcher tests then follow the Handled flag through
 * matching and non-matching calls.
 */
#include "Core/Events/ApplicationEvent.h"
#include "Core/Events/KeyEvent.h"
#include "Core/Events/MouseEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Vantor;

namespace {

// The calls are wrapped in functions so that events of different classes fit in one table.
struct EventCase {
    std::function<std::string()> toString;
    std::function<EventType()> type;
    std::function<std::string()> name;
    std::function<int()> categories;
    EventType expectedType;
    // Written out as a number, so that reordering the enum fails the test even though the type
    // still matches itself.
    int expectedTypeValue;
    const char* expectedName;
    int expectedCategories;
    const char* expectedText;
};

// The event type is named by the caller and the constructor arguments are deduced. The four
// functions share ownership of one event, which lives as long as the case does; std::function
// needs copyable callables, so a unique pointer could not be captured here.
template <typename T, typename... Args>
EventCase Case(int typeValue, const char* name, int categories, const char* text, Args... args)
{
    auto event = std::make_shared<T>(args...);
    return {[event] { return event->ToString(); },
            [event] { return event->GetEventType(); },
            [event] { return std::string(event->GetName()); },
            [event] { return event->GetCategoryFlags(); },
            T::GetStaticType(), typeValue, name, categories, text};
}

} // namespace

TEST(Events, TypesNamesCategoriesAndTexts)
{
    // Categories are bit flags added together: keys give 6 and the mouse 10, which have bit 2 in
    // common. Floats print with a stream's default six digits, so a third reads 0.333333 and
    // 300.0f reads 300.
    const EventCase cases[] = {
        Case<WindowCloseEvent>(1, "WindowClose", 1, "WindowClose"),
        Case<WindowResizeEvent>(2, "WindowResize", 1, "WindowResizeEvent: 1920, 1080", 1920u, 1080u),
        Case<KeyPressedEvent>(9, "KeyPressed", 6, "KeyPressedEvent: 65 (1 repeats)", 65, 1),
        Case<KeyReleasedEvent>(10, "KeyReleased", 6, "KeyReleasedEvent: 65", 65),
        Case<KeyTypedEvent>(11, "KeyTyped", 6, "KeyTypedEvent: 97", 97),
        Case<MouseButtonPressedEvent>(12, "MouseButtonPressed", 10, "MouseButtonPressedEvent: 1", 1),
        Case<MouseButtonReleasedEvent>(13, "MouseButtonReleased", 10, "MouseButtonReleasedEvent: 0", 0),
        Case<MouseMovedEvent>(14, "MouseMoved", 10, "MouseMovedEvent: 12.5, 300", 12.5f, 300.0f),
        Case<MouseScrolledEvent>(15, "MouseScrolled", 10, "MouseScrolledEvent: -1, 0.333333", -1.0f, 1.0f / 3.0f),
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.expectedName);
        EXPECT_EQ(c.type(), c.expectedType);
        EXPECT_EQ(static_cast<int>(c.type()), c.expectedTypeValue);
        EXPECT_EQ(c.name(), c.expectedName);
        EXPECT_EQ(c.categories(), c.expectedCategories);
        EXPECT_EQ(c.toString(), c.expectedText);
    }
}

TEST(Events, CategoryQueries)
{
    MouseButtonPressedEvent button(0);
    EXPECT_TRUE(button.IsInCategory(CategoryMouse));
    EXPECT_TRUE(button.IsInCategory(CategoryInput));
    EXPECT_FALSE(button.IsInCategory(CategoryKeyboard));
    EXPECT_FALSE(button.Handled);
}

TEST(EventDispatcher, CallsOnlyTheMatchingHandler)
{
    KeyReleasedEvent event(65);
    // Set beforehand to show that a dispatch for another type leaves the flag alone.
    event.Handled = true;
    EventDispatcher dispatcher(event);
    int calls = 0;
    EXPECT_FALSE(dispatcher.Dispatch<KeyPressedEvent>([&](KeyPressedEvent&) { ++calls; return false; }));
    EXPECT_FALSE(dispatcher.Dispatch<WindowResizeEvent>([&](WindowResizeEvent&) { ++calls; return false; }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(event.Handled);

    // The return value says that the type matched, not that the event was handled: the handler
    // returns false, which goes into Handled and clears the flag set above.
    EXPECT_TRUE(dispatcher.Dispatch<KeyReleasedEvent>([&](KeyReleasedEvent& e) {
        ++calls;
        EXPECT_EQ(e.GetKeyCode(), 65);
        return false;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.Handled);
}

TEST(EventDispatcher, SecondDispatchOverwritesHandled)
{
    KeyPressedEvent event(70, 0);
    EventDispatcher dispatcher(event);
    dispatcher.Dispatch<KeyPressedEvent>([](KeyPressedEvent&) { return true; });
    EXPECT_TRUE(event.Handled);
    // The flag takes the latest handler's answer and does not accumulate, so a later false undoes
    // an earlier true.
    dispatcher.Dispatch<KeyPressedEvent>([](KeyPressedEvent&) { return false; });
    EXPECT_FALSE(event.Handled);
}
