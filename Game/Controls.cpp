#include "Controls.h"

#include "Core/FrameClock.h"
#include "Core/Input.h"
#include "Core/InputRecording.h"

#include <GLFW/glfw3.h> // Required for: key, mouse button and gamepad codes

#include <algorithm>

namespace {

// The turn rates the game has always had at 60 frames per second, as angles
// per pixel: 20, 50 x 0.016 and 7 degrees per pixel per second.
constexpr float TurnDegreesPerPixel = 20.0f / 60.0f;
constexpr float FollowPitchDegreesPerPixel = 50.0f * 0.016f;
constexpr float FreeLookDegreesPerPixel = 7.0f / 60.0f;

// -1, 0 or 1 from a pair of opposing keys.
float Axis(Vantor::Input& input, int positiveKey, int negativeKey)
{
    return (input.KeyDown(positiveKey) ? 1.0f : 0.0f) - (input.KeyDown(negativeKey) ? 1.0f : 0.0f);
}

glm::vec2 Cursor(Vantor::Input& input)
{
    const auto [x, y] = input.Cursor();
    return {x, y};
}

// A stick with its dead zone taken out; y grows downwards, as the pad reports it.
glm::vec2 Stick(Vantor::Input& input, int xAxis, int yAxis)
{
    const Vantor::GamepadState pad = input.Pad();
    return Vantor::ApplyDeadZone({pad.Axis(xAxis), pad.Axis(yAxis)}, Controls::StickDeadZone);
}

} // namespace

Controls::Controls(const LookSettings& look, Vantor::Input* source) : Look(look), Source(source)
{
    FrameCursor = Cursor(In());
    TurnCursorX = FrameCursor.x;
    PitchCursorY = FrameCursor.y;
    LookCursor = FrameCursor;
}

Vantor::Input& Controls::In() const
{
    return Source ? *Source : Vantor::Input::Current();
}

void Controls::BeginFrame(bool paused)
{
    const glm::vec2 cursor = Cursor(In());
    if (paused) {
        const glm::vec2 motion = cursor - FrameCursor;
        TurnCursorX += motion.x;
        PitchCursorY += motion.y;
        LookCursor += motion;
        LetGo += motion;
    }
    FrameCursor = cursor;
}

void Controls::BeginRun()
{
    // The cursor jumps when a replay begins to answer for it; that jump, like any motion before the
    // run, turns and pitches nothing, now or at the next frame.
    const glm::vec2 cursor = Cursor(In());
    const glm::vec2 motion = cursor - FrameCursor;
    PitchCursorY += motion.y;
    LookCursor += motion;
    FrameCursor = cursor;
    TurnCursorX = cursor.x;
    LetGo = glm::vec2(0.0f);
}

Vantor::InputState Controls::CaptureStepInput() const
{
    Vantor::InputState state = Vantor::CaptureInput(In());
    state.CursorX -= LetGo.x;
    state.CursorY -= LetGo.y;
    // A jump held since before it was locked does not count, so it is not there at all.
    if (JumpLocked) {
        state.Keys.reset(static_cast<size_t>(Keys[KeyAction::Jump]));
        state.Pad.Buttons[GLFW_GAMEPAD_BUTTON_A] = false;
    }
    return state;
}

Vantor::CharacterCommand Controls::TakeStepCommand(float dt)
{
    Vantor::CharacterCommand command;
    Vantor::Input& input = In();
    const glm::vec2 keys(Axis(input, Keys[KeyAction::Right], Keys[KeyAction::Left]),
                         Axis(input, Keys[KeyAction::Forward], Keys[KeyAction::Back]));
    const glm::vec2 walk = Stick(input, GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y);
    command.Move = glm::clamp(keys + glm::vec2(walk.x, -walk.y), glm::vec2(-1.0f), glm::vec2(1.0f));

    const bool jumpHeld = input.KeyDown(Keys[KeyAction::Jump]) || input.Pad().Button(GLFW_GAMEPAD_BUTTON_A);
    JumpLocked = JumpLocked && jumpHeld;
    command.Jump = jumpHeld && !JumpLocked;

    // Pushing the right stick right turns the character to its right.
    const float stickTurn = -Stick(input, GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y).x * StickTurnRate * dt;
    command.TurnDegrees = GetPendingTurn() + stickTurn;
    TurnCursorX = input.Cursor().first;
    return command;
}

// Moving the cursor right turns the character to its right.
float Controls::GetPendingTurn() const
{
    return (TurnCursorX - In().Cursor().first) * TurnDegreesPerPixel * Look.MouseSensitivity;
}

float Controls::TakeFollowCameraPitch(float frameTime)
{
    const float cursorY = In().Cursor().second;
    const float mouse = (cursorY - PitchCursorY) * FollowPitchDegreesPerPixel * Look.MouseSensitivity;
    PitchCursorY = cursorY;
    // A stall turns the camera no further than it moves the game.
    const float seconds = std::clamp(frameTime, 0.0f, static_cast<float>(Vantor::FrameClock::MaxFrameTime));
    const float stick = Stick(In(), GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y).y * StickPitchRate * seconds;
    return (mouse + stick) * (Look.InvertY ? -1.0f : 1.0f);
}

FreeCameraCommand Controls::TakeFreeCameraCommand()
{
    FreeCameraCommand command;
    Vantor::Input& input = In();
    command.Axes = glm::vec3(Axis(input, GLFW_KEY_RIGHT, GLFW_KEY_LEFT),
                             Axis(input, GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_RIGHT_CONTROL),
                             Axis(input, GLFW_KEY_UP, GLFW_KEY_DOWN));

    // The view turns only while the left button is held; with it up the
    // reference follows the cursor, so pressing it never makes the view jump.
    const glm::vec2 cursor = Cursor(input);
    if (input.MouseButtonDown(GLFW_MOUSE_BUTTON_LEFT)) {
        const float degreesPerPixel = FreeLookDegreesPerPixel * Look.MouseSensitivity;
        command.YawDegrees = (cursor.x - LookCursor.x) * degreesPerPixel;
        // Screen y grows downwards: moving the cursor up looks up, unless inverted.
        command.PitchDegrees = (LookCursor.y - cursor.y) * degreesPerPixel * (Look.InvertY ? -1.0f : 1.0f);
    }
    LookCursor = cursor;
    return command;
}
