#include "Renderer/Frustum.h"

namespace Vantor {

Frustum::Frustum(const glm::mat4& projectionView)
{
    // A point p is inside when -w <= x, y, z <= w for (x, y, z, w) = M p; each of those six
    // inequalities is a plane: row 3 plus or minus row 0, 1 or 2 of M.
    const glm::mat4 rows = glm::transpose(projectionView);
    for (int axis = 0; axis < 3; ++axis) {
        Planes[2 * axis] = rows[3] + rows[axis];
        Planes[2 * axis + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : Planes)
        plane /= glm::length(glm::vec3(plane));
}

bool Frustum::MayContainSphere(const glm::vec3& centre, float radius) const
{
    for (const glm::vec4& plane : Planes) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius)
            return false;
    }
    return true;
}

} // namespace Vantor
