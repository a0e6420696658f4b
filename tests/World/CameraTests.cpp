#include "ScriptedInput.h"
#include "WorldTestSupport.h"
#include "World/Camera.h"
#include "World/ThirdPersonCamera.h"

#include <GLFW/glfw3.h>

#include <cmath>

using namespace Vantor;

namespace {
const float Cos45 = std::cos(glm::radians(45.0f));
} // namespace

TEST(FreeCamera, NewCameraLooksAlongYaw45)
{
    const Camera camera(glm::vec3(-25.0f, 16.0f, -20.0f));
    ExpectNear(camera.Position, glm::vec3(-25.0f, 16.0f, -20.0f), 0.0f);
    ExpectNear(camera.Front, glm::vec3(Cos45, 0.0f, Cos45), 1e-6f);
    ExpectNear(camera.Right, glm::vec3(-Cos45, 0.0f, Cos45), 1e-6f);
    ExpectNear(camera.Up, glm::vec3(0.0f, 1.0f, 0.0f), 1e-6f);
}

// Dragging far up or down with the left button ends exactly at the limit.
TEST(FreeCamera, PitchClampsAt89)
{
    ScriptedInput input;
    Camera camera(glm::vec3(0.0f));
    camera.ProcessInput(FrameTime); // the cursor is taken while the button is up

    input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
    input.MoveCursor(0.0f, -5000.0f);
    camera.ProcessInput(FrameTime);
    EXPECT_EQ(camera.Pitch, 89.0f);

    input.MoveCursor(0.0f, 5000.0f);
    camera.ProcessInput(FrameTime);
    EXPECT_EQ(camera.Pitch, -89.0f);
    EXPECT_EQ(camera.Yaw, 45.0f);
}

TEST(FreeCamera, DragTurnsByDegreesPerPixelPerSecond)
{
    ScriptedInput input;
    Camera camera(glm::vec3(0.0f));
    input.MoveCursor(100.0f, 100.0f);
    camera.ProcessInput(0.5f);

    input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
    input.MoveCursor(110.0f, 96.0f); // right and up
    camera.ProcessInput(0.5f);
    EXPECT_NEAR(camera.Yaw, 45.0f + 7.0f * 10.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(camera.Pitch, 7.0f * 4.0f * 0.5f, 1e-4f);
}

TEST(FreeCamera, CursorMotionWithButtonUpChangesNothing)
{
    ScriptedInput input;
    Camera camera(glm::vec3(1.0f, 2.0f, 3.0f));
    const glm::vec3 front = camera.Front;
    for (float x : {0.0f, 300.0f, -120.0f, 800.0f}) {
        input.MoveCursor(x, x * 0.5f);
        camera.ProcessInput(FrameTime);
    }
    EXPECT_EQ(camera.Yaw, 45.0f);
    EXPECT_EQ(camera.Pitch, 0.0f);
    ExpectNear(camera.Front, front, 1e-6f);
    ExpectNear(camera.Position, glm::vec3(1.0f, 2.0f, 3.0f), 0.0f);

    // Pressing the button afterwards does not jump either.
    input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
    camera.ProcessInput(FrameTime);
    EXPECT_EQ(camera.Yaw, 45.0f);
}

TEST(FreeCamera, TwoArrowKeysMoveAlongTheSum)
{
    ScriptedInput input;
    Camera camera(glm::vec3(0.0f));
    input.Press(GLFW_KEY_UP);
    input.Press(GLFW_KEY_RIGHT);
    camera.ProcessInput(0.5f);
    ExpectNear(camera.Position, (camera.Front + camera.Right) * 7.0f * 0.5f, 1e-5f);
    EXPECT_NEAR(glm::length(camera.Position), 3.5f * std::sqrt(2.0f), 1e-4f);
}

class FollowCameraTest : public ::testing::Test {
protected:
    // A character at the origin, in empty space, turned to heading 0 (facing -Z).
    void FaceMinusZ()
    {
        character.Update(FrameTime);
        input.MoveCursor(0.3f, 0.0f); // 0.3 px right at 20 degrees per px per s turns it by -0.1
        character.Update(FrameTime);
        input.MoveCursor(0.0f, 0.0f);
        character.Update(0.0f);
    }

    ScriptedInput input;
    std::shared_ptr<btDiscreteDynamicsWorld> world = CreatePhysicsWorld();
    Character character{1.7f, 60.0f, glm::vec3(0.0f), world.get()};
};

TEST_F(FollowCameraTest, SitsBehindAndAboveTheCharacter)
{
    FaceMinusZ();
    ASSERT_NEAR(character.GetDirection().x, 0.0f, 1e-6f);
    ASSERT_NEAR(character.GetDirection().y, -1.0f, 1e-6f);

    ThirdPersonCamera camera(character);
    camera.Update(FrameTime);
    EXPECT_EQ(camera.GetPitch(), 30.0f);
    EXPECT_EQ(camera.GetDistance(), 10.0f);
    ExpectNear(camera.GetPosition(), glm::vec3(0.0f, 5.0f, 8.660254f), 1e-4f);
}

// The game sets the distance before the camera's first update, while the
// character has no facing yet and the cursor is somewhere on the screen.
TEST_F(FollowCameraTest, FirstSetDistanceBeforeAnyUpdateIsFinite)
{
    input.MoveCursor(640.0f, 360.0f);
    ThirdPersonCamera camera(character);
    camera.SetDistance(10.0f);

    const glm::vec3 eye = camera.GetPosition();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isfinite(eye[i]));
    EXPECT_EQ(camera.GetPitch(), 30.0f);
    EXPECT_NEAR(eye.y, 5.0f, 1e-4f);
    EXPECT_NEAR(eye.z, 8.66f, 1e-2f); // heading 0.1 faces almost -Z
}

// SetDistance consumes the cursor motion with the time factor 0.016, so the
// Update that follows in the same frame sees none.
TEST_F(FollowCameraTest, CursorDownRaisesTheEyeByPointEightDegreesPerPixel)
{
    FaceMinusZ();
    ThirdPersonCamera camera(character);
    camera.Update(FrameTime);

    input.MoveCursor(0.0f, 10.0f);
    camera.SetDistance(10.0f);
    camera.Update(0.1f);
    EXPECT_NEAR(camera.GetPitch(), 38.0f, 1e-4f);

    input.MoveCursor(0.0f, 10000.0f);
    camera.Update(FrameTime);
    EXPECT_EQ(camera.GetPitch(), 89.0f);
}
