#pragma once

#include <glm/glm.hpp>

#include <array>

namespace Vantor {

// The six planes that bound what a camera sees, taken from its projection times view matrix.
// Each plane keeps the visible side positive; planes are normalised, so a plane's value at a
// point is the point's distance to it.
class Frustum {
public:
    explicit Frustum(const glm::mat4& projectionView);

    // False only when the sphere lies wholly outside one of the planes. A sphere near a corner
    // outside the frustum may still count as visible, which costs a draw but never loses one.
    bool MayContainSphere(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> Planes{}; // (normal, offset): left, right, bottom, top, near, far
};

} // namespace Vantor
