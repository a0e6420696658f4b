#pragma once

#include "Core/Events/Event.h"

namespace Vantor {

class KeyEvent : public Event {
public:
    int GetKeyCode() const { return KeyCode; }

    VANTOR_EVENT_CATEGORY(CategoryKeyboard | CategoryInput)

protected:
    explicit KeyEvent(int keyCode) : KeyCode(keyCode) {}

    int KeyCode;
};

class KeyPressedEvent final : public KeyEvent {
public:
    // The repeat count is 0 for the first press and 1 for an auto-repeat.
    KeyPressedEvent(int keyCode, int repeatCount) : KeyEvent(keyCode), RepeatCount(repeatCount) {}

    int GetRepeatCount() const { return RepeatCount; }

    std::string ToString() const override { return Describe("KeyPressedEvent: ", KeyCode, " (", RepeatCount, " repeats)"); }

    VANTOR_EVENT_TYPE(KeyPressed)

private:
    int RepeatCount;
};

class KeyReleasedEvent final : public KeyEvent {
public:
    explicit KeyReleasedEvent(int keyCode) : KeyEvent(keyCode) {}

    std::string ToString() const override { return Describe("KeyReleasedEvent: ", KeyCode); }

    VANTOR_EVENT_TYPE(KeyReleased)
};

// A typed character; its key code is the character's Unicode code point.
class KeyTypedEvent final : public KeyEvent {
public:
    explicit KeyTypedEvent(int codePoint) : KeyEvent(codePoint) {}

    std::string ToString() const override { return Describe("KeyTypedEvent: ", KeyCode); }

    VANTOR_EVENT_TYPE(KeyTyped)
};

} // namespace Vantor
