/*
 * Turns a level's containers and cubes into axis-aligned boxes and tests those boxes, adding one
 * line of text for each problem. CheckLevel builds a single list, containers first and then cubes,
 * so a cube's index in it, as in a route, is the number of containers plus its own; messages count
 * from one. The small helpers measure overlap, gaps and shared footprints between two boxes, and
 * ContainerUnder finds what a point stands over. CheckCrateGoal works on the same list and runs
 * only once the goal's cube index is known to be in range.
 */
#include "LevelChecks.h"

#include "CrateGoal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Positions are centres: the robot's feet are RobotHalf.y below its position, and standing on a
// top puts its centre RobotHalf.y above that top.
constexpr glm::vec3 RobotHalf(PlayerHalfWidth, PlayerHeight * 0.5f, PlayerHalfDepth);

struct Turn {
    float Cos;
    float Sin;
};

// A quarter turn exactly; any other angle through the library.
Turn TurnOf(float degrees)
{
    const float quarters = std::round(degrees / 90.0f);
    // The library's cosine of 90 degrees in floats is a tiny number, not 0, which would let one
    // side of a box leak into another and spoil exact contacts.
    if (std::abs(degrees - quarters * 90.0f) < 1e-3f) {
        constexpr Turn Quarter[4] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};
        // The remainder of a negative number is negative in C++, hence the second step: -90
        // degrees is -1 quarters, -1 % 4 is -1, and adding 4 gives entry 3, cosine 0 and sine -1.
        return Quarter[((static_cast<int>(quarters) % 4) + 4) % 4];
    }
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

glm::mat3 RotationOf(const glm::vec3& degrees)
{
    const Turn x = TurnOf(degrees.x);
    const Turn y = TurnOf(degrees.y);
    const Turn z = TurnOf(degrees.z);
    // glm is column-major: each line below is a column.
    const glm::mat3 rx(1, 0, 0, 0, x.Cos, x.Sin, 0, -x.Sin, x.Cos);
    const glm::mat3 ry(y.Cos, 0, -y.Sin, 0, 1, 0, y.Sin, 0, y.Cos);
    const glm::mat3 rz(z.Cos, z.Sin, 0, -z.Sin, z.Cos, 0, 0, 0, 1);
    // A point is turned about z first, then x, then y. Another order can give a different box for
    // a container turned about more than one axis.
    return ry * rx * rz;
}

// The values go through C varargs, so a std::string must be passed as c_str() and each type must
// match its specifier. Text beyond 159 characters is cut off.
std::string Format(const char* format, auto... values)
{
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// How far two boxes reach into each other along each axis (negative: apart).
glm::vec3 Reach(const LevelBox& a, const LevelBox& b)
{
    // On one axis, 0..2 and 1.5..4 give 2 - 1.5 = 0.5, while 0..2 and 3..4 give 2 - 3 = -1, a gap
    // of 1. If one box lies within the other, the result is the inner one's full length.
    return glm::min(a.Max, b.Max) - glm::max(a.Min, b.Min);
}

// How far two boxes reach into each other: the least depth over the three axes (negative: apart).
float Depth(const LevelBox& a, const LevelBox& b)
{
    const glm::vec3 depth = Reach(a, b);
    // Boxes overlap only if they do so on all three axes, so the least one decides. A container
    // resting exactly on another shares metres in x and z but 0 in y, and the depth is 0.
    return std::min({depth.x, depth.y, depth.z});
}

// The part of b's footprint under a's, if they share more than a sliver.
bool FootprintsMeet(const LevelBox& a, const LevelBox& b, glm::vec2& low, glm::vec2& high)
{
    // The y of these vec2s holds the world's z. Both are written even when the result is false, so
    // use them only after a true.
    low = glm::max(glm::vec2(a.Min.x, a.Min.z), glm::vec2(b.Min.x, b.Min.z));
    high = glm::min(glm::vec2(a.Max.x, a.Max.z), glm::vec2(b.Max.x, b.Max.z));
    return high.x - low.x > 0.05f && high.y - low.y > 0.05f;
}

bool Inside(const LevelBox& box, const glm::vec3& point)
{
    return glm::all(glm::greaterThan(point, box.Min)) && glm::all(glm::lessThan(point, box.Max));
}

// The distance across between two boxes, 0 where one is over the other.
float Across(const LevelBox& a, const LevelBox& b)
{
    // Height is ignored, and an axis on which the boxes overlap counts as 0. Gaps of 3 m in x and
    // 4 m in z give 5 m.
    const glm::vec3 apart = glm::max(-Reach(a, b), glm::vec3(0.0f));
    return std::sqrt(apart.x * apart.x + apart.z * apart.z);
}

// Whether container `c` is the top of its stack: nothing rests on it.
bool IsStackTop(const std::vector<LevelBox>& boxes, size_t containers, size_t c, float slack)
{
    glm::vec2 low;
    glm::vec2 high;
    for (size_t d = 0; d < containers; ++d) {
        // The slack works both ways, so a container sunk slightly into this one rests on it as
        // much as one hovering slightly above.
        const bool onIt = std::abs(boxes[d].Min.y - boxes[c].Max.y) <= slack;
        if (d != c && onIt && FootprintsMeet(boxes[d], boxes[c], low, high))
            return false;
    }
    return true;
}

// Where the level's crate belongs, and, where the route climbs over it, that it must be pushed
// there: see CheckLevel. `boxes` holds the containers, then the cubes.
void CheckCrateGoal(const Level& level, const std::vector<LevelBox>& boxes, const std::vector<int>* routeTops,
                    const LevelCheckLimits& limits, std::vector<std::string>& problems)
{
    const CrateGoalData& goal = *level.CrateGoal;
    const int containers = static_cast<int>(level.Containers.size());
    const int cube = static_cast<int>(goal.Cube) + 1;
    const glm::vec3 size = level.Cubes[goal.Cube].Size;
    const LevelBox& spawn = boxes[static_cast<size_t>(containers) + goal.Cube];
    // The y is 0 because the goal's centre is at the height of the crate's bottom; the box then
    // rises from there by the crate's full height.
    const glm::vec3 half(0.5f * size.x, 0.0f, 0.5f * size.z);
    const LevelBox inGoal{goal.FootprintCentre - half, goal.FootprintCentre + half + glm::vec3(0.0f, size.y, 0.0f)};

    // The slack lets a top that reaches slightly above the crate's bottom still count as the one
    // under it.
    const int start = ContainerUnder(level, spawn.Centre().x, spawn.Centre().z, spawn.Min.y + limits.Float);
    const LevelBox* top = start >= 0 ? &boxes[static_cast<size_t>(start)] : nullptr;
    const auto wholly = [&](const LevelBox& under) {
        const glm::vec3 reach = Reach(inGoal, under);
        // The shared length equals the crate's own only when the crate lies within the top's edges
        // on that axis.
        return reach.x >= size.x - limits.Float && reach.z >= size.z - limits.Float;
    };
    // Returning here matters: everything after it uses `top`, which is null when the crate starts
    // over no container.
    if (!top || std::abs(top->Max.y - goal.FootprintCentre.y) > limits.Float || !wholly(*top)) {
        problems.push_back(Format("the goal of cube %d is not on the top it starts on", cube));
        return;
    }
    if (IsCrateAtGoal(goal, size, spawn.Centre()))
        problems.push_back(Format("cube %d starts in its goal", cube));

    if (!routeTops)
        return;
    const auto over = std::find(routeTops->begin(), routeTops->end(), containers + static_cast<int>(goal.Cube));
    if (over == routeTops->end())
        return;
    // These tests come before the neighbours are read, since the crate may be the first or last
    // entry of the route.
    if (over == routeTops->begin() || over + 1 == routeTops->end() || *(over + 1) >= containers) {
        problems.push_back(Format("the route climbs over cube %d to no container", cube));
        return;
    }
    const int from = *(over - 1);
    const int to = *(over + 1);
    if (from != start)
        problems.push_back(Format("the route comes onto cube %d from container %d, not from the top it starts on", cube,
                                  from + 1));
    const LevelBox& next = boxes[static_cast<size_t>(to)];
    const glm::vec3 reach = Reach(inGoal, next);
    // Against a wall means the faces meet on one axis, where the reach is about 0, while the boxes
    // share some length on the other. Touching only at a corner does not count.
    const bool facing = (std::abs(reach.x) <= limits.Float && reach.z > 0.0f) ||
                        (std::abs(reach.z) <= limits.Float && reach.x > 0.0f);
    if (!facing || reach.y <= 0.0f || next.Max.y <= inGoal.Max.y)
        problems.push_back(Format("the goal of cube %d is not against the wall of container %d", cube, to + 1));
    // With the start's top at 5 m, the next at 9 m and a crate 2 m high, the climb without the
    // crate is 4 m, beyond JumpReach of 3.5, and from the crate it is 9 - 7 = 2 m. A difference of
    // exactly 3.5 is reported by either test.
    if (next.Max.y - top->Max.y <= JumpReach)
        problems.push_back(Format("container %d is in a jump's reach from container %d without cube %d", to + 1,
                                  start + 1, cube));
    if (next.Max.y - inGoal.Max.y >= JumpReach)
        problems.push_back(Format("cube %d in its goal is no step up to container %d", cube, to + 1));
    for (size_t c = 0; c < static_cast<size_t>(containers); ++c) {
        const float below = next.Max.y - boxes[c].Max.y;
        // A container with another on top is passed over here, as only the top of a stack is taken
        // as a place to jump from.
        if (static_cast<int>(c) != to && below > 0.0f && below < JumpReach && Across(boxes[c], next) < JumpLength &&
            IsStackTop(boxes, static_cast<size_t>(containers), c, limits.Float))
            problems.push_back(Format("container %zu is a step up to container %d past cube %d", c + 1, to + 1, cube));
    }
}

} // namespace

LevelBox ContainerBox(const ContainerPlacement& placement)
{
    const glm::vec3 half = ContainerModelSize(placement.Model) * 0.5f;
    const glm::mat3 rotation = RotationOf(placement.Rotation);
    glm::vec3 extent(0.0f);
    // Half the extent along a world axis is the sum of the box's half sizes, each weighted by how
    // far its turned axis points that way. Half sizes (1, 1, 3) turned 90 degrees about y become
    // (3, 1, 1). glm indexes the column first.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            extent[row] += std::abs(rotation[column][row]) * half[column];
    }
    return {placement.Position - extent, placement.Position + extent};
}

LevelBox CubeBox(const CubeSpawn& cube)
{
    return {cube.Position - cube.Size * 0.5f, cube.Position + cube.Size * 0.5f};
}

// A top exactly at `height` counts, a point exactly on an edge does not, and between equal tops
// the first container wins.
int ContainerUnder(const Level& level, float x, float z, float height)
{
    int found = -1;
    float highest = -1e9f;
    for (int i = 0; i < static_cast<int>(level.Containers.size()); ++i) {
        const LevelBox box = ContainerBox(level.Containers[i]);
        if (box.Covers(x, z) && box.Max.y <= height && box.Max.y > highest) {
            highest = box.Max.y;
            found = i;
        }
    }
    return found;
}

std::vector<std::string> CheckLevel(const Level& level, const std::vector<int>* routeTops,
                                    const LevelCheckLimits& limits)
{
    std::vector<std::string> problems;
    std::vector<LevelBox> boxes;
    std::vector<std::string> names;
    for (size_t i = 0; i < level.Containers.size(); ++i) {
        boxes.push_back(ContainerBox(level.Containers[i]));
        names.push_back("container " + std::to_string(i + 1));
    }
    // Taken before the cubes are added, this count marks where they begin in `boxes` and `names`.
    const size_t containers = boxes.size();
    for (size_t i = 0; i < level.Cubes.size(); ++i) {
        boxes.push_back(CubeBox(level.Cubes[i]));
        names.push_back("cube " + std::to_string(i + 1));
    }

    for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            if (const float depth = Depth(boxes[a], boxes[b]); depth > limits.Overlap)
                problems.push_back(Format("%s and %s overlap by %.2f m", names[a].c_str(), names[b].c_str(), depth));
        }
    }

    // Resting: the bottom on the floor, or on tops that carry the container's middle.
    for (size_t c = 0; c < containers && limits.Resting; ++c) {
        const LevelBox& box = boxes[c];
        if (box.Min.y <= FloorTop + limits.Float)
            continue;
        // The bounds start inside out, so they stay that way if nothing carries the container; the
        // test for floating relies on it.
        glm::vec2 carriedLow(1e9f);
        glm::vec2 carriedHigh(-1e9f);
        float below = FloorTop; // the highest top under it
        // What reaches into its lower half is under it too: sunk in, that is an overlap, not a float.
        const float sunk = (box.Max.y - box.Min.y) * 0.5f;
        for (size_t s = 0; s < containers; ++s) {
            glm::vec2 low;
            glm::vec2 high;
            // A container 2 m high with its bottom at 5 m has tops up to 6 m counted as under it;
            // a higher one is taken to stand beside it.
            if (s == c || !FootprintsMeet(box, boxes[s], low, high) || boxes[s].Max.y > box.Min.y + sunk)
                continue;
            below = std::max(below, boxes[s].Max.y);
            if (box.Min.y - boxes[s].Max.y <= limits.Float) {
                // The carrying areas merge into one rectangle around them all, so a container may
                // bridge a gap: carried over x 0..2 and 8..10, it passes with its middle at 5.
                carriedLow = glm::min(carriedLow, low);
                carriedHigh = glm::max(carriedHigh, high);
            }
        }
        const glm::vec3 middle = box.Centre();
        if (carriedLow.x > carriedHigh.x) {
            problems.push_back(Format("%s floats %.2f m above what is under it", names[c].c_str(), box.Min.y - below));
        } else if (middle.x < carriedLow.x - limits.Float || middle.x > carriedHigh.x + limits.Float ||
                   middle.z < carriedLow.y - limits.Float || middle.z > carriedHigh.y + limits.Float) {
            problems.push_back(Format("%s hangs off what carries it", names[c].c_str()));
        }
    }

    for (size_t i = 0; i < level.Cubes.size(); ++i) {
        const LevelBox& box = boxes[containers + i];
        const glm::vec3 middle = box.Centre();
        // Only the cube's middle has to be over a top, and how far it drops onto it is not tested.
        if (ContainerUnder(level, middle.x, middle.z, middle.y) < 0)
            problems.push_back(Format("cube %zu would fall to the floor", i + 1));
    }
    // The range test must come first, because CheckCrateGoal indexes the cubes with this number.
    if (level.CrateGoal && level.CrateGoal->Cube >= level.Cubes.size())
        problems.push_back(Format("the crate goal names cube %zu of %zu", level.CrateGoal->Cube + 1, level.Cubes.size()));
    else if (level.CrateGoal)
        CheckCrateGoal(level, boxes, routeTops, limits, problems);

    // Without a route every container counts as on it, so the packages are then tested for their
    // height and footing alone.
    const auto onRoute = [&](int container) {
        return !routeTops || std::find(routeTops->begin(), routeTops->end(), container) != routeTops->end();
    };
    for (size_t p = 0; p < level.Packages.size(); ++p) {
        const glm::vec3 zone = level.Packages[p].ZoneCentre;
        if (p > 0 && zone.y <= level.Packages[p - 1].ZoneCentre.y)
            problems.push_back(Format("package %zu is no higher than package %zu", p + 1, p));
        // Searching from the zone's upper face finds the highest top that the zone reaches or
        // stands above; the next test then asks whether the centre of a robot standing there is
        // within the zone's height.
        const int top = ContainerUnder(level, zone.x, zone.z, zone.y + PackageZoneSize.y * 0.5f);
        const float standing = top < 0 ? 0.0f : boxes[static_cast<size_t>(top)].Max.y + RobotHalf.y;
        if (top < 0 || std::abs(standing - zone.y) >= PackageZoneSize.y * 0.5f)
            problems.push_back(Format("package %zu's zone stands on no container top", p + 1));
        else if (!onRoute(top))
            problems.push_back(Format("package %zu stands on container %d, off the route", p + 1, top + 1));
    }

    const glm::vec3& start = level.PlayerStart;
    // The search starts at the robot's feet, so a container beside or above them is not taken for
    // the one it starts on.
    const int first = ContainerUnder(level, start.x, start.z, start.y - RobotHalf.y);
    if (first < 0)
        problems.push_back("the start is above no container");
    else if (routeTops && !routeTops->empty() && first != routeTops->front())
        problems.push_back(Format("the start is above container %d, not the route's first", first + 1));
    const LevelBox robot{start - RobotHalf, start + RobotHalf};
    for (size_t b = 0; b < boxes.size(); ++b) {
        // Feet exactly on a top give a depth of 0 and pass. The limits' overlap allowance does not
        // apply here.
        if (Depth(robot, boxes[b]) > 0.0f)
            problems.push_back("the robot starts inside " + names[b]);
    }

    for (size_t l = 0; l < level.Lights.size(); ++l) {
        for (size_t b = 0; b < containers; ++b) {
            if (Inside(boxes[b], level.Lights[l]))
                problems.push_back(Format("light %zu is inside %s", l + 1, names[b].c_str()));
        }
    }
    return problems;
}
