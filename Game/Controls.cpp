#include "Controls.h"

#include "Core/FrameClock.h"
#include "Core/Input.h"

#include <GLFW/glfw3.h> // Required for: key, mouse button and gamepad codes

#include <algorithm>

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

// A stick with its dead zone taken out; y grows downwards, as the pad reports it.
glm::vec2 Stick(int xAxis, int yAxis)
{
    const Vantor::GamepadState pad = Vantor::Input::GetGamepad();
    return Vantor::ApplyDeadZone({pad.Axis(xAxis), pad.Axis(yAxis)}, Controls::StickDeadZone);
}

} // namespace

Controls::Controls(const LookSettings& look) : Look(look)
{
    FrameCursor = Cursor();
    TurnCursorX = FrameCursor.x;
    PitchCursorY = FrameCursor.y;
    LookCursor = FrameCursor;
}

void Controls::BeginFrame(bool paused)
{
    const glm::vec2 cursor = Cursor();
    if (paused) {
        const glm::vec2 motion = cursor - FrameCursor;
        TurnCursorX += motion.x;
        PitchCursorY += motion.y;
        LookCursor += motion;
    }
    FrameCursor = cursor;
}

Vantor::CharacterCommand Controls::TakeStepCommand(float dt)
{
    Vantor::CharacterCommand command;
    const glm::vec2 keys(Axis(Keys[KeyAction::Right], Keys[KeyAction::Left]),
                         Axis(Keys[KeyAction::Forward], Keys[KeyAction::Back]));
    const glm::vec2 walk = Stick(GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y);
    command.Move = glm::clamp(keys + glm::vec2(walk.x, -walk.y), glm::vec2(-1.0f), glm::vec2(1.0f));

    const bool jumpHeld = Vantor::Input::IsKeyPressed(Keys[KeyAction::Jump]) ||
                          Vantor::Input::GetGamepad().Button(GLFW_GAMEPAD_BUTTON_A);
    JumpLocked = JumpLocked && jumpHeld;
    command.Jump = jumpHeld && !JumpLocked;

    // Pushing the right stick right turns the character to its right.
    const float stickTurn = -Stick(GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y).x * StickTurnRate * dt;
    command.TurnDegrees = GetPendingTurn() + stickTurn;
    TurnCursorX = Vantor::Input::GetMouseX();
    return command;
}

// Moving the cursor right turns the character to its right.
float Controls::GetPendingTurn() const
{
    return (TurnCursorX - Vantor::Input::GetMouseX()) * TurnDegreesPerPixel * Look.MouseSensitivity;
}

float Controls::TakeFollowCameraPitch(float frameTime)
{
    const float cursorY = Vantor::Input::GetMouseY();
    const float mouse = (cursorY - PitchCursorY) * FollowPitchDegreesPerPixel * Look.MouseSensitivity;
    PitchCursorY = cursorY;
    // A stall turns the camera no further than it moves the game.
    const float seconds = std::clamp(frameTime, 0.0f, static_cast<float>(Vantor::FrameClock::MaxFrameTime));
    const float stick = Stick(GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y).y * StickPitchRate * seconds;
    return (mouse + stick) * (Look.InvertY ? -1.0f : 1.0f);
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
        const float degreesPerPixel = FreeLookDegreesPerPixel * Look.MouseSensitivity;
        command.YawDegrees = (cursor.x - LookCursor.x) * degreesPerPixel;
        // Screen y grows downwards: moving the cursor up looks up, unless inverted.
        command.PitchDegrees = (LookCursor.y - cursor.y) * degreesPerPixel * (Look.InvertY ? -1.0f : 1.0f);
    }
    LookCursor = cursor;
    return command;
}
