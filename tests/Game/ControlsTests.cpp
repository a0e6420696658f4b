#include "Controls.h"
#include "ScriptedInput.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {
constexpr float StepTime = 1.0f / 60.0f;
} // namespace

// Mouse look is an angle per pixel, however the motion is split into steps and frames.
TEST(Controls, EachStepTurnsTheCharacterAThirdOfADegreePerPixelSinceTheLastStep)
{
    ScriptedInput input;
    input.MoveCursor(100.0f, 50.0f);
    Controls controls;

    input.MoveCursor(70.0f, 50.0f); // 30 px left
    EXPECT_NEAR(controls.GetPendingTurn(), 10.0f, 1e-5f);
    EXPECT_NEAR(controls.TakeStepCommand(StepTime).TurnDegrees, 10.0f, 1e-5f);
    EXPECT_EQ(controls.GetPendingTurn(), 0.0f);
    EXPECT_EQ(controls.TakeStepCommand(StepTime).TurnDegrees, 0.0f);

    input.MoveCursor(130.0f, 50.0f); // 60 px right
    EXPECT_NEAR(controls.TakeStepCommand(StepTime).TurnDegrees, -20.0f, 1e-5f);
}

TEST(Controls, KeysGiveFullMovementAndOpposingKeysCancel)
{
    ScriptedInput input;
    Controls controls;
    EXPECT_EQ(controls.TakeStepCommand(StepTime).Move, glm::vec2(0.0f));
    EXPECT_FALSE(controls.TakeStepCommand(StepTime).Jump);

    input.Press(GLFW_KEY_W);
    input.Press(GLFW_KEY_A);
    input.Press(GLFW_KEY_SPACE);
    Vantor::CharacterCommand command = controls.TakeStepCommand(StepTime);
    EXPECT_EQ(command.Move, glm::vec2(-1.0f, 1.0f));
    EXPECT_TRUE(command.Jump);

    input.Press(GLFW_KEY_S);
    input.Press(GLFW_KEY_D);
    EXPECT_EQ(controls.TakeStepCommand(StepTime).Move, glm::vec2(0.0f));
}

TEST(Controls, CursorDownRaisesTheFollowCameraByPointEightDegreesPerPixel)
{
    ScriptedInput input;
    Controls controls;
    input.MoveCursor(0.0f, 10.0f);
    EXPECT_NEAR(controls.TakeFollowCameraPitch(StepTime), 8.0f, 1e-5f);
    EXPECT_EQ(controls.TakeFollowCameraPitch(StepTime), 0.0f);
    input.MoveCursor(0.0f, 5.0f);
    EXPECT_NEAR(controls.TakeFollowCameraPitch(StepTime), -4.0f, 1e-5f);
}

TEST(Controls, FreeCameraTurnsOnlyWhileTheLeftButtonIsHeld)
{
    ScriptedInput input;
    Controls controls;
    for (float x : {0.0f, 300.0f, -120.0f, 800.0f}) {
        input.MoveCursor(x, x * 0.5f);
        const FreeCameraCommand command = controls.TakeFreeCameraCommand();
        EXPECT_EQ(command.YawDegrees, 0.0f);
        EXPECT_EQ(command.PitchDegrees, 0.0f);
    }

    // Pressing the button does not jump; dragging right and up turns by 7/60 degree per pixel.
    input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_EQ(controls.TakeFreeCameraCommand().YawDegrees, 0.0f);
    input.MoveCursor(860.0f, 370.0f);
    const FreeCameraCommand turn = controls.TakeFreeCameraCommand();
    EXPECT_NEAR(turn.YawDegrees, 60.0f * 7.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(turn.PitchDegrees, 30.0f * 7.0f / 60.0f, 1e-4f);
}

TEST(Controls, ArrowsAndRightShiftAndControlFlyTheFreeCamera)
{
    ScriptedInput input;
    Controls controls;
    input.Press(GLFW_KEY_UP);
    input.Press(GLFW_KEY_RIGHT);
    input.Press(GLFW_KEY_RIGHT_CONTROL);
    EXPECT_EQ(controls.TakeFreeCameraCommand().Axes, glm::vec3(1.0f, -1.0f, 1.0f));
}

namespace {

struct StickCase {
    const char* Name;
    glm::vec2 Stick; // as the pad reports it: y down
    glm::vec2 Move;  // right, forward
};

void PrintTo(const StickCase& c, std::ostream* out)
{
    *out << c.Name;
}

class LeftStick : public ::testing::TestWithParam<StickCase> {};

// The stick walks in proportion to how far it is pushed past its dead zone of 0.25.
TEST_P(LeftStick, WalksInProportionPastTheDeadZone)
{
    ScriptedInput input;
    Controls controls;
    input.SetGamepad(PadWithSticks(GetParam().Stick));
    const glm::vec2 move = controls.TakeStepCommand(StepTime).Move;
    EXPECT_NEAR(move.x, GetParam().Move.x, 1e-5f);
    EXPECT_NEAR(move.y, GetParam().Move.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Deflections, LeftStick,
    ::testing::Values(
        StickCase{"Centred", {0.0f, 0.0f}, {0.0f, 0.0f}},
        StickCase{"WornInsideTheDeadZone", {0.15f, -0.18f}, {0.0f, 0.0f}},
        StickCase{"FullForward", {0.0f, -1.0f}, {0.0f, 1.0f}},
        StickCase{"HalfwayPastTheDeadZoneBack", {0.0f, 0.625f}, {0.0f, -0.5f}},
        StickCase{"FullRight", {1.0f, 0.0f}, {1.0f, 0.0f}},
        StickCase{"CornerIsNoFasterThanTheRim", {1.0f, -1.0f}, {0.70711f, 0.70711f}}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return info.param.Name; });

TEST(Controls, KeysAndStickAddUpToNoMoreThanAFullAxis)
{
    ScriptedInput input;
    Controls controls;
    input.Press(GLFW_KEY_W);
    input.SetGamepad(PadWithSticks({0.625f, -1.0f}));
    const glm::vec2 move = controls.TakeStepCommand(StepTime).Move;
    EXPECT_NEAR(move.y, 1.0f, 1e-5f);
    EXPECT_GT(move.x, 0.0f);
}

// The right stick turns the character at 150 degrees a second (right is negative) and raises the
// follow camera at 90 a second when pulled down.
TEST(Controls, RightStickTurnsAndPitchesAtFixedRates)
{
    ScriptedInput input;
    Controls controls;
    input.SetGamepad(PadWithSticks({0.0f, 0.0f}, {1.0f, 0.0f}));
    EXPECT_NEAR(controls.TakeStepCommand(StepTime).TurnDegrees, -150.0f * StepTime, 1e-4f);
    EXPECT_EQ(controls.TakeFollowCameraPitch(0.1f), 0.0f);
    input.SetGamepad(PadWithSticks({0.0f, 0.0f}, {0.0f, 1.0f}));
    EXPECT_EQ(controls.TakeStepCommand(StepTime).TurnDegrees, 0.0f);
    EXPECT_NEAR(controls.TakeFollowCameraPitch(0.1f), 9.0f, 1e-4f);
    // A stall turns the camera no more than a quarter second's worth.
    EXPECT_NEAR(controls.TakeFollowCameraPitch(2.0f), 90.0f * 0.25f, 1e-3f);
}

TEST(Controls, SouthButtonJumpsButNotTheOneThatStartedANewGame)
{
    ScriptedInput input;
    Controls controls;
    Vantor::GamepadState pad = PadWithSticks({0.0f, 0.0f});
    pad.Buttons[GLFW_GAMEPAD_BUTTON_A] = true;
    input.SetGamepad(pad);
    EXPECT_TRUE(controls.TakeStepCommand(StepTime).Jump);

    controls.RequireJumpRelease();
    EXPECT_FALSE(controls.TakeStepCommand(StepTime).Jump);
    input.SetGamepad(PadWithSticks({0.0f, 0.0f}));
    EXPECT_FALSE(controls.TakeStepCommand(StepTime).Jump);
    input.SetGamepad(pad);
    EXPECT_TRUE(controls.TakeStepCommand(StepTime).Jump);
}

// Sensitivity scales every mouse angle; inverting turns vertical look round for mouse and stick.
TEST(Controls, MouseSensitivityAndInvertedLook)
{
    ScriptedInput input;
    Controls controls({2.0f, true});
    input.MoveCursor(-30.0f, 10.0f);
    EXPECT_NEAR(controls.TakeStepCommand(StepTime).TurnDegrees, 20.0f, 1e-4f);
    EXPECT_NEAR(controls.TakeFollowCameraPitch(StepTime), -16.0f, 1e-4f);
    input.SetGamepad(PadWithSticks({0.0f, 0.0f}, {0.0f, 1.0f}));
    EXPECT_NEAR(controls.TakeFollowCameraPitch(0.1f), -9.0f, 1e-4f);

    input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
    controls.TakeFreeCameraCommand();
    input.MoveCursor(0.0f, 40.0f); // 30 px right, 30 px down
    const FreeCameraCommand look = controls.TakeFreeCameraCommand();
    EXPECT_NEAR(look.YawDegrees, 30.0f * 2.0f * 7.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(look.PitchDegrees, 30.0f * 2.0f * 7.0f / 60.0f, 1e-4f);
}

// While paused the cursor roams free; none of that motion turns anything afterwards, and a turn
// still to come when the pause began is kept.
TEST(Controls, CursorMotionWhilePausedIsLetGo)
{
    ScriptedInput input;
    Controls controls;
    input.MoveCursor(-6.0f, 3.0f);
    controls.BeginFrame(false);
    controls.TakeFollowCameraPitch(StepTime);
    controls.TakeFreeCameraCommand();
    EXPECT_NEAR(controls.GetPendingTurn(), 2.0f, 1e-5f);

    for (float x : {200.0f, -500.0f, 35.0f}) {
        input.MoveCursor(x, x);
        controls.BeginFrame(true);
        EXPECT_NEAR(controls.GetPendingTurn(), 2.0f, 1e-5f);
    }
    controls.BeginFrame(false);
    EXPECT_NEAR(controls.TakeStepCommand(StepTime).TurnDegrees, 2.0f, 1e-5f);
    EXPECT_EQ(controls.TakeFollowCameraPitch(StepTime), 0.0f);
    input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_EQ(controls.TakeFreeCameraCommand().YawDegrees, 0.0f);
}

} // namespace
