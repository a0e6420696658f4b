/*
 * Checks the free camera and the follow camera by plain arithmetic, without a window. Expected
 * vectors are worked out from yaw, pitch and distance, so a change to a default angle, speed or
 * distance shows up here.
 */
#include "WorldTestSupport.h"
#include "World/Camera.h"
#include "World/ThirdPersonCamera.h"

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

// A pitch pushed past the limit ends exactly at it; yaw is never wrapped.
TEST(FreeCamera, PitchClampsAt89AndYawGrowsWithoutBound)
{
    Camera camera(glm::vec3(0.0f));
    camera.Turn(400.0f, 5000.0f);
    EXPECT_EQ(camera.Pitch, 89.0f);
    // The yaw starts at 45, so 45 + 400 gives 445.
    EXPECT_EQ(camera.Yaw, 445.0f);

    camera.Turn(0.0f, -5000.0f);
    EXPECT_EQ(camera.Pitch, -89.0f);
}

TEST(FreeCamera, TwoAxesFlyAlongTheSum)
{
    Camera camera(glm::vec3(0.0f));
    camera.Fly(glm::vec3(1.0f, 0.0f, 1.0f), 0.5f);
    // The speed is 7 units per second, so half a second covers 3.5 along each axis. The sum is not
    // normalised, which makes the diagonal longer by the square root of 2.
    ExpectNear(camera.Position, (camera.Front + camera.Right) * 7.0f * 0.5f, 1e-5f);
    EXPECT_NEAR(glm::length(camera.Position), 3.5f * std::sqrt(2.0f), 1e-4f);
}

TEST(FollowCamera, SitsBehindAndAboveTheTarget)
{
    const ThirdPersonCamera camera(glm::vec3(0.0f), glm::vec2(0.0f, -1.0f));
    EXPECT_EQ(camera.GetPitch(), 30.0f);
    EXPECT_EQ(camera.GetDistance(), 10.0f);
    // At pitch 30 and distance 10 the eye is 10 * sin 30 = 5 up and 10 * cos 30 = 8.66 back, on +z
    // because the target faces -z.
    ExpectNear(camera.GetPosition(), glm::vec3(0.0f, 5.0f, 8.660254f), 1e-4f);
}

// A character has no facing before its first update; the camera keeps the one it had.
TEST(FollowCamera, ZeroFacingKeepsThePreviousOne)
{
    // The facing has length 3, yet the eye ends up no farther away: only its direction counts.
    ThirdPersonCamera camera(glm::vec3(0.0f), glm::vec2(0.0f, -3.0f));
    camera.Follow(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec2(0.0f));
    ExpectNear(camera.GetPosition(), glm::vec3(1.0f, 5.0f, 8.660254f), 1e-4f);
}

TEST(FollowCamera, PitchAndDistancePlaceTheEyeAndPitchClampsAt89)
{
    ThirdPersonCamera camera(glm::vec3(0.0f), glm::vec2(1.0f, 0.0f));
    camera.AddPitch(30.0f);
    camera.SetDistance(2.0f);
    EXPECT_EQ(camera.GetPitch(), 60.0f);
    // The pitch is 30 + 30 = 60, so distance 2 gives 2 * cos 60 = 1 behind and 2 * sin 60 =
    // sqrt(3) above.
    ExpectNear(camera.GetPosition(), glm::vec3(-1.0f, std::sqrt(3.0f), 0.0f), 1e-5f);

    camera.AddPitch(1000.0f);
    EXPECT_EQ(camera.GetPitch(), 89.0f);
    camera.AddPitch(-1000.0f);
    EXPECT_EQ(camera.GetPitch(), -89.0f);
}
