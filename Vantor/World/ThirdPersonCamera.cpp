/*
 * Keeps the eye position in step with target, facing, pitch and distance: each setter stores its
 * input and calls PlaceEye, so GetViewMatrix only has to combine stored values.
 */
#include "World/ThirdPersonCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Vantor {

namespace {
// At 90 degrees the line of sight would be parallel to Up, leaving lookAt no sideways axis.
constexpr float PitchLimit = 89.0f;
} // namespace

// The initial (0, -1) gives Follow a unit vector to keep when `facing` is zero.
ThirdPersonCamera::ThirdPersonCamera(const glm::vec3& target, const glm::vec2& facing)
    : Target(target), Facing(0.0f, -1.0f)
{
    Follow(target, facing);
}

glm::mat4 ThirdPersonCamera::GetViewMatrix() const
{
    return glm::lookAt(Position, Target, Up);
}

void ThirdPersonCamera::Follow(const glm::vec3& target, const glm::vec2& facing)
{
    Target = target;
    const float length = std::sqrt(facing.x * facing.x + facing.y * facing.y);
    if (length > 0.0f)
        Facing = facing / length;
    PlaceEye();
}

void ThirdPersonCamera::SetDistance(float distance)
{
    Distance = distance;
    PlaceEye();
}

void ThirdPersonCamera::AddPitch(float degrees)
{
    Pitch = std::clamp(Pitch + degrees, -PitchLimit, PitchLimit);
    PlaceEye();
}

// Behind the target (opposite its facing) and above it.
void ThirdPersonCamera::PlaceEye()
{
    // At pitch 30 and distance 10 the eye is about 8.66 behind the target and 5 above it.
    const float pitch = glm::radians(Pitch);
    const float horizontal = std::cos(pitch) * Distance;
    Position = glm::vec3(Target.x - Facing.x * horizontal, Target.y + std::sin(pitch) * Distance,
                         Target.z - Facing.y * horizontal);
}

} // namespace Vantor
