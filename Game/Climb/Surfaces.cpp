/*
 * Turns the level's containers and cubes into axis-aligned boxes and finds where on their tops the
 * robot's box fits. Callers refer to a surface by its index in the list built here, so the order,
 * containers before cubes, is what gives an index its meaning. The boxes are a snapshot: after a
 * cube moves, the list must be built again.
 */
#include "Surfaces.h"

#include "LevelBodies.h"

#include "World/Physics.h"

#include <algorithm>
#include <cmath>

namespace {

Surface SurfaceOf(std::string name, const btCollisionObject* body)
{
    // A body turned off the axes gets the larger upright box that encloses it.
    btVector3 min;
    btVector3 max;
    body->getCollisionShape()->getAabb(body->getWorldTransform(), min, max);
    return {std::move(name), body, Vantor::ToGlm(min), Vantor::ToGlm(max)};
}

// Whether the robot's box standing at `centre` overlaps any surface but `index`.
bool IsBlocked(const std::vector<Surface>& surfaces, int index, const glm::vec3& centre)
{
    constexpr float Slack = 0.02f; // touching is not blocking
    // Shrinking the box by 2 cm on each side lets a neighbour of equal height pass: its top is
    // level with the feet, below the shrunken minimum.
    const glm::vec3 min = centre - RobotHalfExtents + Slack;
    const glm::vec3 max = centre + RobotHalfExtents - Slack;
    for (int other = 0; other < static_cast<int>(surfaces.size()); ++other) {
        const Surface& box = surfaces[other];
        if (other != index && glm::all(glm::lessThan(min, box.Max)) && glm::all(glm::lessThan(box.Min, max)))
            return true;
    }
    return false;
}

// Evenly spread positions in [low, high], `spacing` apart at most; the middle when the range is empty.
std::vector<float> Spread(float low, float high, float spacing)
{
    if (high <= low)
        return {0.5f * (low + high)};
    // At least 1 here, since high > low, so the division below is sound. A range of 1.2 at spacing
    // 0.5 gives 3 gaps: four values 0.4 apart, both ends included.
    const int gaps = static_cast<int>(std::ceil((high - low) / spacing));
    std::vector<float> values;
    for (int i = 0; i <= gaps; ++i)
        values.push_back(low + (high - low) * static_cast<float>(i) / static_cast<float>(gaps));
    return values;
}

} // namespace

std::vector<Surface> LevelSurfaces(const LevelBodies& level)
{
    std::vector<Surface> surfaces;
    int number = 0;
    for (const auto& container : level.GetContainers())
        surfaces.push_back(SurfaceOf("container " + std::to_string(++number), container->GetBody()));
    number = 0;
    for (const btRigidBody* cube : level.GetCubes())
        surfaces.push_back(SurfaceOf("cube " + std::to_string(++number), cube));
    return surfaces;
}

int FindSurface(const std::vector<Surface>& surfaces, const btCollisionObject* body)
{
    const auto found =
        std::find_if(surfaces.begin(), surfaces.end(), [&](const Surface& surface) { return surface.Body == body; });
    return found == surfaces.end() ? -1 : static_cast<int>(found - surfaces.begin());
}

std::vector<glm::vec2> StandingSpots(const std::vector<Surface>& surfaces, int index, float spacing)
{
    const Surface& top = surfaces[index];
    std::vector<glm::vec2> spots;
    // The inset of half the robot keeps its footprint on the top. A top narrower than the robot
    // yields just its middle.
    for (float x : Spread(top.Min.x + RobotHalfExtents.x, top.Max.x - RobotHalfExtents.x, spacing)) {
        for (float z : Spread(top.Min.z + RobotHalfExtents.z, top.Max.z - RobotHalfExtents.z, spacing)) {
            if (!IsBlocked(surfaces, index, glm::vec3(x, top.Top() + RobotHalfExtents.y, z)))
                spots.emplace_back(x, z);
        }
    }
    return spots;
}
