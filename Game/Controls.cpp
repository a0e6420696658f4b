#include "Controls.h"

#include "Core/Input.h"

#include <GLFW/glfw3.h> // Required for: key and mouse button codes

namespace {

// The turn rates the game has always had at 60 frames per second, as angles
// per pixel: 20, 50 x 0.016 and 7 degrees per pixel per second.
constexpr float TurnDegreesPerPixel = 20.0f / 60.0f;
constexpr float FollowPitchDegreesPerPixel = 50.0f * 0.016f;
constexpr float FreeLookDegreesPerPixel = 7.0f / 60.0f;

// -1, 0 or 1 from a pair of opposing keys.
float Axis(int positiveKey, int negativeKey)
{
    return (Vantor::Input::IsKeyPressed(positiveKey) ? 1.0f : 0.0f) -
           (Vantor::Input::IsKeyPressed(negativeKey) ? 1.0f : 0.0f);
}

glm::vec2 Cursor()
{
    const auto [x, y] = Vantor::Input::GetMousePosition();
    return {x, y};
}

} // namespace

Controls::Controls()
{
    const glm::vec2 cursor = Cursor();
    TurnCursorX = cursor.x;
    PitchCursorY = cursor.y;
    LookCursor = cursor;
}

Vantor::CharacterCommand Controls::TakeStepCommand()
{
    Vantor::CharacterCommand command;
    command.Move = glm::vec2(Axis(GLFW_KEY_D, GLFW_KEY_A), Axis(GLFW_KEY_W, GLFW_KEY_S));
    command.Jump = Vantor::Input::IsKeyPressed(GLFW_KEY_SPACE);
    command.TurnDegrees = GetPendingTurn();
    TurnCursorX = Vantor::Input::GetMouseX();
    return command;
}

// Moving the cursor right turns the character to its right.
float Controls::GetPendingTurn() const
{
    return (TurnCursorX - Vantor::Input::GetMouseX()) * TurnDegreesPerPixel;
}

float Controls::TakeFollowCameraPitch()
{
    const float cursorY = Vantor::Input::GetMouseY();
    const float degrees = (cursorY - PitchCursorY) * FollowPitchDegreesPerPixel;
    PitchCursorY = cursorY;
    return degrees;
}

FreeCameraCommand Controls::TakeFreeCameraCommand()
{
    FreeCameraCommand command;
    command.Axes = glm::vec3(Axis(GLFW_KEY_RIGHT, GLFW_KEY_LEFT), Axis(GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_RIGHT_CONTROL),
                             Axis(GLFW_KEY_UP, GLFW_KEY_DOWN));

    // The view turns only while the left button is held; with it up the
    // reference follows the cursor, so pressing it never makes the view jump.
    const glm::vec2 cursor = Cursor();
    if (Vantor::Input::IsMouseButtonPressed(GLFW_MOUSE_BUTTON_LEFT)) {
        command.YawDegrees = (cursor.x - LookCursor.x) * FreeLookDegreesPerPixel;
        command.PitchDegrees = (LookCursor.y - cursor.y) * FreeLookDegreesPerPixel; // screen y grows downwards
    }
    LookCursor = cursor;
    return command;
}
