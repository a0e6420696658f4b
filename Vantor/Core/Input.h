#pragma once

#include "Core/Gamepad.h"

#include <utility>

namespace Vantor {

// Polling of keys, mouse buttons, the cursor and the gamepad. The static
// functions forward to one process-wide implementation, which tests may swap
// for a scripted one and a recording may stand in front of or replace
// (InputRecording.h).
// The answers describe the input as of the last Sample, which the application
// takes once per frame right after the window system has been polled.
class Input {
public:
    virtual ~Input() = default;

    static void Sample() { Instance->SampleImpl(); }
    // The application calls this before each simulation step, so an input can
    // keep time in steps rather than frames.
    static void BeginStep() { Instance->BeginStepImpl(); }
    static bool IsKeyPressed(int keyCode) { return Instance->IsKeyPressedImpl(keyCode); }
    static bool IsMouseButtonPressed(int button) { return Instance->IsMouseButtonPressedImpl(button); }
    static std::pair<float, float> GetMousePosition() { return Instance->GetMousePositionImpl(); }
    static float GetMouseX() { return Instance->GetMousePositionImpl().first; }
    static float GetMouseY() { return Instance->GetMousePositionImpl().second; }
    // The gamepad the player uses; not Connected, with every axis 0 and every
    // button up, when there is none.
    static GamepadState GetGamepad() { return Instance->GetGamepadImpl(); }
    // The input that answers the polls above now.
    static Input& Current() { return *Instance; }

    // The same questions asked of this input itself, whether or not it answers the polls above:
    // a second player of the game (a ghost replaying a recording) reads an input of its own.
    bool KeyDown(int keyCode) { return IsKeyPressedImpl(keyCode); }
    bool MouseButtonDown(int button) { return IsMouseButtonPressedImpl(button); }
    std::pair<float, float> Cursor() { return GetMousePositionImpl(); }
    GamepadState Pad() { return GetGamepadImpl(); }
    void AdvanceStep() { BeginStepImpl(); }

    // Makes `input` answer every poll from now on and returns the one it replaces.
    // The caller keeps ownership and restores the previous instance when done.
    static Input* SetInstance(Input* input)
    {
        Input* previous = Instance;
        Instance = input;
        return previous;
    }

protected:
    // Takes a new snapshot of the device; an input set by hand has nothing to take.
    virtual void SampleImpl() {}
    virtual void BeginStepImpl() {}
    virtual bool IsKeyPressedImpl(int keyCode) = 0;
    virtual bool IsMouseButtonPressedImpl(int button) = 0;
    virtual std::pair<float, float> GetMousePositionImpl() = 0;
    virtual GamepadState GetGamepadImpl() = 0;

private:
    // It stands in front of another input and asks that one directly.
    friend class InputRecorder;

    // One per thread, so windowless runs of the level can go side by side.
    static thread_local Input* Instance;
};

} // namespace Vantor
