#pragma once

#include <glm/glm.hpp>

namespace Vantor {

// Orbits behind a target at a set distance and pitch and always looks at it.
class ThirdPersonCamera {
public:
    // Aimed at `target` from behind `facing` (x, z), at pitch 30 and distance 10.
    ThirdPersonCamera(const glm::vec3& target, const glm::vec2& facing);

    glm::mat4 GetViewMatrix() const;
    glm::vec3 GetPosition() const { return Position; }
    // Aims at `target` from behind `facing` (x, z) and places the eye. A zero
    // facing keeps the previous one.
    void Follow(const glm::vec3& target, const glm::vec2& facing);
    // Sets the distance from the target and places the eye.
    void SetDistance(float distance);
    // Raises (positive) or lowers the eye, within [-89, 89] degrees, and places it.
    void AddPitch(float degrees);

    float GetPitch() const { return Pitch; }
    float GetDistance() const { return Distance; }

private:
    void PlaceEye();

    glm::vec3 Position{0.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    glm::vec3 Target;
    glm::vec2 Facing; // unit (x, z)
    float Pitch = 30.0f; // degrees
    float Distance = 10.0f;
};

} // namespace Vantor
