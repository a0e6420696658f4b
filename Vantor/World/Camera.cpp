/*
 * Turns yaw and pitch into three perpendicular unit axes, which flying moves along and the view
 * matrix looks along. Code that writes Yaw or Pitch directly must call UpdateVectors, or the axes
 * stay stale.
 */
#include "World/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Vantor {

namespace {
constexpr float PitchLimit = 89.0f;
} // namespace

Camera::Camera(const glm::vec3& position) : Position(position)
{
    UpdateVectors();
}

glm::mat4 Camera::GetViewMatrix() const
{
    return glm::lookAt(Position, Position + Front, Up);
}

void Camera::Fly(const glm::vec3& axes, float dt)
{
    Position += (Right * axes.x + Up * axes.y + Front * axes.z) * (MovementSpeed * dt);
}

void Camera::Turn(float yawDegrees, float pitchDegrees)
{
    Yaw += yawDegrees;
    // Stopping short of 90 degrees keeps Front from lining up with WorldUp, where the cross
    // product for Right would be zero and could not be normalized.
    Pitch = std::clamp(Pitch + pitchDegrees, -PitchLimit, PitchLimit);
    UpdateVectors();
}

void Camera::UpdateVectors()
{
    const float yaw = glm::radians(Yaw);
    const float pitch = glm::radians(Pitch);
    const glm::vec3 front(std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch));
    Front = glm::normalize(front);
    Right = glm::normalize(glm::cross(Front, WorldUp));
    Up = glm::normalize(glm::cross(Right, Front));
}

} // namespace Vantor
