#include "World/Camera.h"

#include "Core/Input.h"

#include <GLFW/glfw3.h>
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

void Camera::ProcessInput(float dt)
{
    const float step = MovementSpeed * dt;
    if (Input::IsKeyPressed(GLFW_KEY_UP))
        Position += Front * step;
    if (Input::IsKeyPressed(GLFW_KEY_DOWN))
        Position -= Front * step;
    if (Input::IsKeyPressed(GLFW_KEY_LEFT))
        Position -= Right * step;
    if (Input::IsKeyPressed(GLFW_KEY_RIGHT))
        Position += Right * step;
    if (Input::IsKeyPressed(GLFW_KEY_RIGHT_SHIFT))
        Position += Up * step;
    if (Input::IsKeyPressed(GLFW_KEY_RIGHT_CONTROL))
        Position -= Up * step;

    // While the button is up the last cursor position follows the cursor, so
    // pressing it again never makes the view jump.
    const float cursorX = Input::GetMouseX();
    const float cursorY = Input::GetMouseY();
    if (!Input::IsMouseButtonPressed(GLFW_MOUSE_BUTTON_LEFT)) {
        LastX = cursorX;
        LastY = cursorY;
    }
    const float offsetX = cursorX - LastX;
    const float offsetY = LastY - cursorY; // screen y grows downwards
    LastX = cursorX;
    LastY = cursorY;

    Yaw += MouseSensitivity * offsetX * dt;
    Pitch += MouseSensitivity * offsetY * dt;
    Pitch = std::clamp(Pitch, -PitchLimit, PitchLimit);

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
