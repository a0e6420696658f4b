#pragma once

#include "Core/Input.h"

#include <glm/vec2.hpp>

#include <set>

// A connected pad with its sticks at `left` and `right` (y down, as pads report it) and no button held.
Vantor::GamepadState PadWithSticks(glm::vec2 left = glm::vec2(0.0f), glm::vec2 right = glm::vec2(0.0f));

// An input whose keys, buttons, cursor and gamepad are set by the test. While it lives
// it answers every Input poll; the previous instance returns when it is destroyed.
class ScriptedInput final : public Vantor::Input {
public:
    ScriptedInput();
    ~ScriptedInput() override;

    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void Press(int key) { Keys.insert(key); }
    void Release(int key) { Keys.erase(key); }
    void ReleaseAll() { Keys.clear(); Buttons.clear(); }
    void PressButton(int button) { Buttons.insert(button); }
    void ReleaseButton(int button) { Buttons.erase(button); }
    void MoveCursor(float x, float y) { CursorX = x; CursorY = y; }
    // The pad as the next sample reads it; a default state is no pad at all.
    void SetGamepad(const Vantor::GamepadState& pad) { Pad = pad; }
    // The input this one stands in for while it lives.
    Vantor::Input* GetReplaced() const { return Previous; }

protected:
    bool IsKeyPressedImpl(int keyCode) override { return Keys.count(keyCode) != 0; }
    bool IsMouseButtonPressedImpl(int button) override { return Buttons.count(button) != 0; }
    std::pair<float, float> GetMousePositionImpl() override { return {CursorX, CursorY}; }
    Vantor::GamepadState GetGamepadImpl() override { return Pad; }

private:
    std::set<int> Keys;
    std::set<int> Buttons;
    float CursorX = 0.0f;
    float CursorY = 0.0f;
    Vantor::GamepadState Pad;
    Vantor::Input* Previous;
};
