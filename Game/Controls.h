#pragma once

#include "World/Character.h"

#include <glm/glm.hpp>

// What the free camera is asked to do in one frame.
struct FreeCameraCommand {
    glm::vec3 Axes{0.0f}; // flight along right, up and front, each within [-1, 1]
    float YawDegrees = 0.0f;
    float PitchDegrees = 0.0f;
};

// Turns what the player does with keyboard and mouse into commands: one for
// the character per simulation step, and the cameras' motion per frame. Mouse
// look is a fixed angle per pixel of cursor motion, whatever the frame rate.
//
// The character turns inside its step, so a replayed game turns exactly as the
// recorded one did; the turn the next step will take is shown at once
// (GetPendingTurn), so looking around follows the mouse every frame.
class Controls {
public:
    // Cursor motion counts from where the cursor is now.
    Controls();

    // The character's command for one step: the keys held now, and the turn
    // for the horizontal cursor motion since the previous step.
    Vantor::CharacterCommand TakeStepCommand();
    // Degrees the next step will turn the character by.
    float GetPendingTurn() const;
    // Degrees to raise the follow camera by, for the vertical cursor motion
    // since the last call (moving the cursor down raises the eye).
    float TakeFollowCameraPitch();
    // The free camera's flight from the keys held now, and its turn for the
    // cursor motion since the last call while the left button was held.
    FreeCameraCommand TakeFreeCameraCommand();

private:
    float TurnCursorX;      // where the last step's turn was measured to
    float PitchCursorY;     // where the follow camera's last pitch was measured to
    glm::vec2 LookCursor;   // where the free camera's last turn was measured to
};
