#pragma once

#include <glm/glm.hpp>

namespace Vantor {

// A free-flying camera: arrow keys move it, right Shift and right Control
// raise and lower it, and dragging with the left mouse button turns it.
class Camera {
public:
    explicit Camera(const glm::vec3& position);

    glm::mat4 GetViewMatrix() const;
    // The per-frame keyboard and mouse update; dt in seconds.
    void ProcessInput(float dt);
    // Recomputes Front, Right and Up from Yaw and Pitch.
    void UpdateVectors();

    glm::vec3 Position;
    glm::vec3 Front{0.0f, 0.0f, -1.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    glm::vec3 Right{1.0f, 0.0f, 0.0f};
    glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};
    float Yaw = 45.0f;  // degrees about world Y, never wrapped
    float Pitch = 0.0f; // degrees above the horizontal, within [-89, 89]
    float LastX = 0.0f; // cursor seen at the previous update, in pixels
    float LastY = 0.0f;
    float MovementSpeed = 7.0f;    // units per second
    float MouseSensitivity = 7.0f; // degrees per pixel per second
};

} // namespace Vantor
