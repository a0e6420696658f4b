// The real game played with a scripted gamepad.
#include "GameFixture.h"

#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"

#include <GLFW/glfw3.h>

namespace {

Vantor::GamepadState Holding(int button)
{
    Vantor::GamepadState pad = PadWithSticks();
    pad.Buttons[button] = true;
    return pad;
}

glm::vec3 BodyPosition(const Vantor::Character& character)
{
    return Vantor::ToGlm(character.GetBody()->getWorldTransform().getOrigin());
}

class GamepadPlay : public GameTest {
protected:
    // On the start container at rest, turned (by 270 px of mouse) to face +X along its length.
    void StandAtTheStart()
    {
        StartGame();
        Input.MoveCursor(270.0f, 0.0f);
        RunFrames(60);
        ASSERT_TRUE(Layer().GetPlayer().IsOnGround());
        ASSERT_NEAR(Layer().GetPlayer().GetDirection().x, 1.0f, 1e-3f);
    }

    // How far the robot walks in 30 steps of holding `pad`, then lets it come to rest.
    float Walk(const Vantor::GamepadState& pad)
    {
        const glm::vec3 from = BodyPosition(Layer().GetPlayer());
        Input.SetGamepad(pad);
        RunFrames(30);
        Input.SetGamepad(PadWithSticks());
        const glm::vec3 to = BodyPosition(Layer().GetPlayer());
        RunFrames(100);
        return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    }

    // Sends one press of a pad button through the frame, as a real pad's would arrive.
    void PressPadButton(int button)
    {
        Input.SetGamepad(Holding(button));
        RunFrames(1);
        Input.SetGamepad(PadWithSticks());
        RunFrames(1);
    }
};

// Pushed 62.5 % of the way, 0.5 past the dead zone, the stick walks half as far as pushed fully;
// inside the dead zone the robot does not move at all.
TEST_F(GamepadPlay, WalkingSpeedFollowsTheStickAndTheDeadZoneHoldsTheRobotStill)
{
    StandAtTheStart();
    const float full = Walk(PadWithSticks({0.0f, -1.0f}));
    EXPECT_GT(full, 2.5f);
    EXPECT_NEAR(Walk(PadWithSticks({0.0f, -0.625f})), full * 0.5f, full * 0.01f);

    const glm::vec3 rest = BodyPosition(Layer().GetPlayer());
    const float heading = Layer().GetPlayer().GetHeading();
    EXPECT_LT(Walk(PadWithSticks({0.17f, -0.17f}, {0.2f, 0.1f})), 1e-4f);
    EXPECT_NEAR(BodyPosition(Layer().GetPlayer()).y, rest.y, 1e-4f);
    EXPECT_EQ(Layer().GetPlayer().GetHeading(), heading);
}

TEST_F(GamepadPlay, RightStickTurnsTheRobotAndRaisesTheCamera)
{
    StandAtTheStart();
    const float heading = Layer().GetPlayer().GetHeading();
    const float pitch = Layer().GetFollowCamera().GetPitch();
    Input.SetGamepad(PadWithSticks({0.0f, 0.0f}, {1.0f, 0.0f}));
    RunFrames(30); // half a second: 75 degrees to the right
    EXPECT_NEAR(Layer().GetPlayer().GetHeading(), heading - 75.0f, 0.01f);

    Input.SetGamepad(PadWithSticks({0.0f, 0.0f}, {0.0f, 1.0f}));
    RunFrames(20); // a third of a second: 30 degrees up
    Input.SetGamepad(PadWithSticks());
    EXPECT_NEAR(Layer().GetFollowCamera().GetPitch(), pitch + 30.0f, 0.01f);
}

TEST_F(GamepadPlay, SouthJumpsBackTogglesTheHudStartPausesAndResumes)
{
    StandAtTheStart();
    Input.SetGamepad(Holding(GLFW_GAMEPAD_BUTTON_A));
    RunFrames(2);
    Input.SetGamepad(PadWithSticks());
    EXPECT_GT(Layer().GetPlayer().GetBody()->getLinearVelocity().y(), 8.0f);

    PressPadButton(GLFW_GAMEPAD_BUTTON_BACK);
    EXPECT_FALSE(Layer().IsHUDShown());
    PressPadButton(GLFW_GAMEPAD_BUTTON_BACK);
    EXPECT_TRUE(Layer().IsHUDShown());

    PressPadButton(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_TRUE(Layer().IsPaused());
    const uint64_t steps = TheGame->GetFrameClock().GetSteps();
    RunFrames(10);
    EXPECT_EQ(TheGame->GetFrameClock().GetSteps(), steps);
    PressPadButton(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_FALSE(Layer().IsPaused());
    RunFrames(2);
    EXPECT_GT(TheGame->GetFrameClock().GetSteps(), steps);
}

} // namespace
