#include "Controls.h"
#include "ScriptedInput.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

// Mouse look is an angle per pixel, however the motion is split into steps and frames.
TEST(Controls, EachStepTurnsTheCharacterAThirdOfADegreePerPixelSinceTheLastStep)
{
    ScriptedInput input;
    input.MoveCursor(100.0f, 50.0f);
    Controls controls;

    input.MoveCursor(70.0f, 50.0f); // 30 px left
    EXPECT_NEAR(controls.GetPendingTurn(), 10.0f, 1e-5f);
    EXPECT_NEAR(controls.TakeStepCommand().TurnDegrees, 10.0f, 1e-5f);
    EXPECT_EQ(controls.GetPendingTurn(), 0.0f);
    EXPECT_EQ(controls.TakeStepCommand().TurnDegrees, 0.0f);

    input.MoveCursor(130.0f, 50.0f); // 60 px right
    EXPECT_NEAR(controls.TakeStepCommand().TurnDegrees, -20.0f, 1e-5f);
}

TEST(Controls, KeysGiveFullMovementAndOpposingKeysCancel)
{
    ScriptedInput input;
    Controls controls;
    EXPECT_EQ(controls.TakeStepCommand().Move, glm::vec2(0.0f));
    EXPECT_FALSE(controls.TakeStepCommand().Jump);

    input.Press(GLFW_KEY_W);
    input.Press(GLFW_KEY_A);
    input.Press(GLFW_KEY_SPACE);
    Vantor::CharacterCommand command = controls.TakeStepCommand();
    EXPECT_EQ(command.Move, glm::vec2(-1.0f, 1.0f));
    EXPECT_TRUE(command.Jump);

    input.Press(GLFW_KEY_S);
    input.Press(GLFW_KEY_D);
    EXPECT_EQ(controls.TakeStepCommand().Move, glm::vec2(0.0f));
}

TEST(Controls, CursorDownRaisesTheFollowCameraByPointEightDegreesPerPixel)
{
    ScriptedInput input;
    Controls controls;
    input.MoveCursor(0.0f, 10.0f);
    EXPECT_NEAR(controls.TakeFollowCameraPitch(), 8.0f, 1e-5f);
    EXPECT_EQ(controls.TakeFollowCameraPitch(), 0.0f);
    input.MoveCursor(0.0f, 5.0f);
    EXPECT_NEAR(controls.TakeFollowCameraPitch(), -4.0f, 1e-5f);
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
