/*
 * Works out by trial where each cube can be pushed to, for a search that may go on from the moved
 * cube. For each cube and heading it places the robot beside the face, drops the heading if no
 * reached top lies there level with the cube's bottom, and lets the trial world play pushes of
 * growing length. Only pushes that leave the cube somewhere not yet seen are kept, so the reach
 * graph must be filled before this runs.
 */
#include "Pushes.h"

#include "World/Physics.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

constexpr float SameTop = 0.1f;    // a cube rests on a top this close below it
constexpr float SamePlace = 0.5f;  // pushes that end this close are the same
constexpr int PushSteps[] = {20, 40, 60, 90, 120};

// Seen from above: the point's y is compared with the surface's Z range. The bounds are strict, so
// a point exactly on an edge is outside.
bool Contains(const Surface& surface, const glm::vec2& point)
{
    return point.x > surface.Min.x && point.x < surface.Max.x && point.y > surface.Min.z && point.y < surface.Max.z;
}

// The reached surface at the height `y` under `point`, or -1.
int ReachedTopAt(const ReachGraph& graph, const std::vector<Surface>& surfaces, const glm::vec2& point, float y)
{
    for (int surface : graph.Order) {
        if (std::abs(surfaces[surface].Top() - y) < SameTop && Contains(surfaces[surface], point))
            return surface;
    }
    return -1;
}

} // namespace

std::vector<Push> PossiblePushes(TrialWorld& world, const ReachGraph& graph)
{
    const std::vector<Surface>& surfaces = world.GetSurfaces();
    std::vector<Push> pushes;
    for (int cube = 0; cube < world.CubeCount(); ++cube) {
        const Surface& box = surfaces[world.CubeSurface(cube)];
        const glm::vec2 centre(0.5f * (box.Min.x + box.Max.x), 0.5f * (box.Min.z + box.Max.z));
        const glm::vec2 half(0.5f * (box.Max.x - box.Min.x), 0.5f * (box.Max.z - box.Min.z));
        // Starting with the cube's present place drops pushes that leave it within SamePlace of
        // where it was.
        std::vector<glm::vec3> places = {Vantor::ToGlm(world.GetCubeAtRest(cube).getOrigin())};

        // Headings 0, 90, 180 and -90 push towards -Z, -X, +Z and +X.
        for (float travel : {0.0f, 90.0f, 180.0f, -90.0f}) {
            const glm::vec2 along = Vantor::Character::FacingOf(travel);
            // Half the cube, half the robot and a 0.1 m gap: with halves of 1.0 and 0.3 the
            // centres start 1.4 m apart, so the robot does not begin inside the cube.
            const glm::vec2 reach(half.x + RobotHalfExtents.x + 0.1f, half.y + RobotHalfExtents.z + 0.1f);
            const glm::vec2 spot = centre - along * reach;
            const int from = ReachedTopAt(graph, surfaces, spot, box.Min.y);
            if (from < 0)
                continue;
            // The durations rise, so of several pushes from one side that end in the same place
            // the shortest is kept.
            for (int steps : PushSteps) {
                const std::optional<btTransform> rest = world.Push(cube, from, spot, travel, steps);
                if (!rest)
                    continue;
                const glm::vec3 place = Vantor::ToGlm(rest->getOrigin());
                bool seen = false;
                // The places are shared by all four sides of this cube, so a later heading cannot
                // add an end that an earlier one already gave.
                for (const glm::vec3& other : places)
                    seen = seen || glm::length(place - other) < SamePlace;
                if (seen)
                    continue;
                places.push_back(place);
                pushes.push_back({cube, from, spot, travel, steps, *rest});
            }
        }
    }
    return pushes;
}

std::string Describe(const Push& push, const std::vector<Surface>& surfaces)
{
    const glm::vec3 rest = Vantor::ToGlm(push.Rest.getOrigin());
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << "cube " << push.Cube + 1 << " pushed from " << surfaces[push.From].Name
         << " at (" << push.Spot.x << ", " << push.Spot.y << ") heading " << std::setprecision(0) << push.Travel
         << " for " << push.Steps << " steps, to rest at " << std::setprecision(2) << "(" << rest.x << ", " << rest.y
         << ", " << rest.z << ")";
    return text.str();
}
