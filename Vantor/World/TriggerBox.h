#pragma once

#include <glm/glm.hpp>

namespace Vantor {

class Character;

// An axis-aligned region; a point on one of its faces is outside.
class TriggerBox {
public:
    // `sizeX`, `sizeY`, `sizeZ` are the full edge lengths.
    TriggerBox(const glm::vec3& centre, float sizeX, float sizeY, float sizeZ);

    // Tests where the character stood at the start of its last Update.
    bool Contains(const Character& character) const;
    bool Contains(const glm::vec3& point) const;

private:
    glm::vec3 Centre;
    glm::vec3 HalfExtents;
};

} // namespace Vantor
