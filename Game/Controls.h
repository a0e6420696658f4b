#pragma once

#include "Core/InputRecording.h"
#include "KeyBindings.h"

#include "World/Character.h"

#include <glm/glm.hpp>

// How the player likes to look around (the [input] settings).
struct LookSettings {
    float MouseSensitivity = 1.0f; // factor on every angle the mouse turns
    bool InvertY = false;          // vertical look the other way round, mouse and stick
};

// What the free camera is asked to do in one frame.
struct FreeCameraCommand {
    glm::vec3 Axes{0.0f}; // flight along right, up and front, each within [-1, 1]
    float YawDegrees = 0.0f;
    float PitchDegrees = 0.0f;
};

// Whether a step's command sets the robot going: walking or jumping (turning alone does not).
inline bool AsksToMove(const Vantor::CharacterCommand& command)
{
    return command.Move != glm::vec2(0.0f) || command.Jump;
}

// Turns what the player does with keyboard, mouse and gamepad into commands:
// one for the character per simulation step, and the cameras' motion per
// frame. Mouse look is a fixed angle per pixel of cursor motion, stick look a
// fixed rate per second of deflection, whatever the frame rate.
//
// The character turns inside its step, so a replayed game turns exactly as the
// recorded one did; the turn the next step will take is shown at once
// (GetPendingTurn), so looking around follows the mouse every frame.
class Controls {
public:
    // Within this much of its centre a stick reads as still.
    static constexpr float StickDeadZone = 0.25f;
    // Degrees per second at full deflection of the right stick.
    static constexpr float StickTurnRate = 150.0f;
    static constexpr float StickPitchRate = 90.0f;

    // Cursor motion counts from where the cursor is now. The controls read `source`, or without
    // one the process-wide input.
    explicit Controls(const LookSettings& look = {}, Vantor::Input* source = nullptr);

    void SetLook(const LookSettings& look) { Look = look; }
    const LookSettings& GetLook() const { return Look; }
    // The keys that walk and jump.
    void SetKeys(const KeyBindings& keys) { Keys = keys; }
    const KeyBindings& GetKeys() const { return Keys; }

    // Call once per frame, before anything else takes from the controls. While
    // the game is paused the cursor moves freely: its motion since the last
    // frame is let go, so nothing turns for it, then or after.
    void BeginFrame(bool paused);

    // A run to be recorded begins: the next step's turn and the camera's next pitch count from the
    // cursor as it is now, and nothing has been let go yet.
    void BeginRun();
    // The input the next step's command reads, as it counts: without the cursor motion let go
    // while paused, nor a jump held while locked. A recording of it, replayed by fresh controls,
    // steers as this run steered.
    Vantor::InputState CaptureStepInput() const;

    // The character's command for one step of `dt` seconds: the keys and the
    // left stick held now (adding up, each axis within [-1, 1]), the jump key
    // or south button, and the turn for the horizontal cursor motion since the
    // previous step and the right stick.
    Vantor::CharacterCommand TakeStepCommand(float dt);
    // Degrees the next step will turn the character by for the mouse.
    float GetPendingTurn() const;
    // Degrees to raise the follow camera by in a frame of `frameTime`: the
    // vertical cursor motion since the last call (moving the cursor down
    // raises the eye) and the right stick (pulling it down does too).
    float TakeFollowCameraPitch(float frameTime);
    // The free camera's flight from the keys held now, and its turn for the
    // cursor motion since the last call while the left button was held.
    FreeCameraCommand TakeFreeCameraCommand();
    // The jump held now counts only once it has been let go, so the button
    // that starts a new game does not also jump in it.
    void RequireJumpRelease() { JumpLocked = true; }

private:
    Vantor::Input& In() const;

    LookSettings Look;
    Vantor::Input* Source;
    KeyBindings Keys;
    glm::vec2 FrameCursor;  // the cursor at the last BeginFrame
    float TurnCursorX;      // where the last step's turn was measured to
    float PitchCursorY;     // where the follow camera's last pitch was measured to
    glm::vec2 LookCursor;   // where the free camera's last turn was measured to
    glm::vec2 LetGo{0.0f};  // cursor motion let go while paused since the run began
    bool JumpLocked = false;
};
