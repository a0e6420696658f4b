#pragma once

#include <glm/glm.hpp>

#include <cstdint>

class btCollisionObject;
class btCollisionWorld;

namespace Vantor {

class Shader;

// A soft dark disc on whatever surface lies below a body, found with a
// downward ray: the one shadow of a scene that has no others, so that a player
// can judge where a jump will land. The higher the body, the wider and fainter
// the disc; beyond FadeHeight, or with nothing below, there is none.
class DropShadow {
public:
    static constexpr float Radius = 0.7f;         // at the feet, metres: a rim shows around a standing robot
    static constexpr float Spread = 0.04f;        // radius gained per metre of height
    static constexpr float Darkness = 0.7f;       // at the centre, at the feet
    static constexpr float FadeHeight = 12.0f;    // metres above the surface where it is gone

    // Builds the disc's quad; needs a current GL context, as does destruction.
    DropShadow();
    ~DropShadow();

    DropShadow(const DropShadow&) = delete;
    DropShadow& operator=(const DropShadow&) = delete;

    // Looks straight down from `centre`, inside `body`, whose bottom is
    // `halfHeight` below it; the body itself is never the surface.
    void Place(const btCollisionWorld& world, const glm::vec3& centre, float halfHeight,
               const btCollisionObject* body);

    bool IsVisible() const { return Strength > 0.0f; }
    // The darkness at the disc's centre, 0 when there is no shadow.
    float GetStrength() const { return Strength; }
    // Where the ray met the surface.
    glm::vec3 GetCentre() const { return glm::vec3(Model[3]); }

    // Draws the disc with `shader` (current, its projection and view set),
    // setting "model" and "strength". Writes no depth, so it only darkens the
    // surface under it; expects alpha blending.
    void Draw(const Shader& shader) const;

private:
    uint32_t VAO = 0;
    uint32_t VBO = 0;
    glm::mat4 Model{1.0f};
    float Strength = 0.0f;
};

} // namespace Vantor
