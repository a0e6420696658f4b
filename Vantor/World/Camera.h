#pragma once

#include <glm/glm.hpp>

namespace Vantor {

// A free-flying camera, flown along its own axes and turned by yaw and pitch.
class Camera {
public:
    explicit Camera(const glm::vec3& position);

    glm::mat4 GetViewMatrix() const;
    // Flies for `dt` seconds at MovementSpeed along `axes`: x along Right, y
    // along Up, z along Front, each within [-1, 1]. Axes add up, so a diagonal
    // is faster by its length.
    void Fly(const glm::vec3& axes, float dt);
    // Turns by degrees; pitch stays within [-89, 89], yaw is never wrapped.
    void Turn(float yawDegrees, float pitchDegrees);
    // Recomputes Front, Right and Up from Yaw and Pitch.
    void UpdateVectors();

    glm::vec3 Position;
    glm::vec3 Front{0.0f, 0.0f, -1.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    glm::vec3 Right{1.0f, 0.0f, 0.0f};
    glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};
    float Yaw = 45.0f;  // degrees about world Y, never wrapped
    float Pitch = 0.0f; // degrees above the horizontal, within [-89, 89]
    float MovementSpeed = 7.0f; // units per second
};

} // namespace Vantor
