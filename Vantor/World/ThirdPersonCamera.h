#pragma once

#include <glm/glm.hpp>

namespace Vantor {

class Character;

// Orbits behind a character at a set distance and pitch and always looks at
// it. Vertical mouse motion raises and lowers the eye. The character must
// outlive the camera.
class ThirdPersonCamera {
public:
    // Starts aimed at the character's present position and facing, so the eye
    // is defined before the first Update.
    explicit ThirdPersonCamera(const Character& character);

    glm::mat4 GetViewMatrix() const;
    glm::vec3 GetPosition() const { return Position; }
    // Takes the character's position and facing, then places the eye.
    void Update(float dt);
    // Sets the distance and places the eye at once, with a fixed time factor
    // of 0.016 s for any cursor motion since the last placement.
    void SetDistance(float distance);
    // Pitch from vertical cursor motion, then the orbit position.
    void UpdatePosition(float dt);

    float GetPitch() const { return Pitch; }
    float GetDistance() const { return Distance; }

private:
    const Character& Followed;
    glm::vec3 Position{0.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    glm::vec3 Target;
    glm::vec2 Direction; // (x, z)
    float Pitch = 30.0f;      // degrees, within [-89, 89]
    float Distance = 10.0f;
    float Sensitivity = 50.0f; // degrees per pixel per second
    float LastY = 0.0f;
    bool FirstMouse = true;
};

} // namespace Vantor
