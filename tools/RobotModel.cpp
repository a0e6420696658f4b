/*
 * Builds the whole robot as one mesh of bevelled boxes and cylinders, each mapped onto a region of
 * one shared texture atlas. BuildRobot places the trunk and head, then calls AddLimbs once per
 * side with a sign that mirrors x. The helpers only append to the mesh they are given, so the
 * closing Transform must come after the last part, or later parts would stay upright while the
 * rest is turned.
 */
#include "RobotModel.h"

#include "RobotAtlas.h"

namespace AssetGen {

// Dividing by Size turns texels into a fraction of the atlas. Pulling in both corners keeps
// texture filtering at a part's edge from blending in the neighbouring region; a region must be
// more than twice `texels` wide and high, or Min would pass Max.
UvRect RobotAtlas::Inner(const UvRect& region, float texels)
{
    const glm::vec2 margin(texels / static_cast<float>(Size));
    return {region.Min + margin, region.Max - margin};
}

namespace {

using namespace RobotAtlas;

// The front of the upright robot looks along -z.
bool IsFront(const glm::vec3& n) { return n.z < -0.7f; }
// The limit lies just under cos 45 degrees (0.707), so a normal tilted up to about 45 degrees from
// the axis still counts.
bool IsBack(const glm::vec3& n) { return n.z > 0.7f; }

void Part(MeshBuilder& mesh, const glm::vec3& min, const glm::vec3& max, float bevel, const UvRect& region)
{
    const UvRect inner = Inner(region);
    AddBox(mesh, min, max, bevel, AtlasBoxUv(min, max, [inner](const glm::vec3&) { return inner; }));
}

void PartWithFront(MeshBuilder& mesh, const glm::vec3& min, const glm::vec3& max, float bevel, const UvRect& front,
                   const UvRect& rest)
{
    const UvRect innerFront = Inner(front);
    const UvRect innerRest = Inner(rest);
    AddBox(mesh, min, max, bevel,
           AtlasBoxUv(min, max, [=](const glm::vec3& n) { return IsFront(n) ? innerFront : innerRest; }));
}

void AddJoint(MeshBuilder& mesh, const glm::vec3& start, const glm::vec3& end, float radius)
{
    const UvRect inner = Inner(RobotAtlas::Joint);
    // The box that the mapping is laid over reaches one radius past the axis in every direction,
    // ends included: the ankle, y -0.78 to -0.70 with radius 0.05, gets y -0.83 to -0.65.
    const glm::vec3 lo = glm::min(start, end) - glm::vec3(radius);
    const glm::vec3 hi = glm::max(start, end) + glm::vec3(radius);
    AddCylinder(mesh, start, end, radius, 12, inner, AtlasBoxUv(lo, hi, [inner](const glm::vec3&) { return inner; }));
}

// One side of the robot; `s` is +1 for its left (+x), -1 for its right.
void AddLimbs(MeshBuilder& mesh, float s)
{
    // Mirroring swaps the ends: 0.055 to 0.225 becomes -0.225 to -0.055 for s = -1. Sorting them
    // keeps the first the smaller, as a box's min and max need.
    const auto box = [s](float x0, float x1) { return std::pair(std::min(s * x0, s * x1), std::max(s * x0, s * x1)); };

    // Leg: foot, ankle, shin, knee, thigh.
    auto [fx0, fx1] = box(0.055f, 0.225f);
    Part(mesh, {fx0, -0.85f, -0.30f}, {fx1, -0.765f, 0.11f}, 0.025f, Dark);
    // Starts 0.005 below the top of the foot, so no gap shows between them. The insets hold on
    // both sides because fx0 is the lower x on either.
    Part(mesh, {fx0 + 0.02f, -0.77f, -0.27f}, {fx1 - 0.02f, -0.745f, -0.12f}, 0.01f, Accent);
    AddJoint(mesh, {s * 0.14f, -0.78f, -0.06f}, {s * 0.14f, -0.70f, -0.06f}, 0.05f);
    auto [sx0, sx1] = box(0.07f, 0.21f);
    Part(mesh, {sx0, -0.72f, -0.15f}, {sx1, -0.42f, 0.05f}, 0.03f, Plate);
    AddJoint(mesh, {s * 0.055f, -0.40f, -0.04f}, {s * 0.225f, -0.40f, -0.04f}, 0.065f);
    Part(mesh, {sx0 - 0.005f, -0.38f, -0.12f}, {sx1 + 0.005f, -0.12f, 0.08f}, 0.03f, Accent);

    // Arm: shoulder joint and pad, upper arm, elbow, forearm, hand.
    AddJoint(mesh, {s * 0.25f, 0.47f, 0.0f}, {s * 0.31f, 0.47f, 0.0f}, 0.075f);
    auto [px0, px1] = box(0.285f, 0.42f);
    Part(mesh, {px0, 0.40f, -0.13f}, {px1, 0.60f, 0.13f}, 0.04f, Accent);
    AddJoint(mesh, {s * 0.355f, 0.16f, 0.0f}, {s * 0.355f, 0.41f, 0.0f}, 0.05f);
    AddJoint(mesh, {s * 0.30f, 0.15f, 0.0f}, {s * 0.41f, 0.15f, 0.0f}, 0.058f);
    auto [ax0, ax1] = box(0.295f, 0.415f);
    Part(mesh, {ax0, -0.10f, -0.075f}, {ax1, 0.13f, 0.075f}, 0.03f, Plate);
    auto [hx0, hx1] = box(0.31f, 0.40f);
    Part(mesh, {hx0, -0.23f, -0.06f}, {hx1, -0.10f, 0.06f}, 0.02f, Dark);
}

} // namespace

MeshBuilder BuildRobot()
{
    MeshBuilder mesh;

    // Built upright, looking along -z.
    Part(mesh, {-0.22f, -0.15f, -0.13f}, {0.22f, 0.0f, 0.13f}, 0.03f, Dark);                      // pelvis
    AddJoint(mesh, {0.0f, -0.02f, 0.0f}, {0.0f, 0.10f, 0.0f}, 0.12f);                               // waist
    PartWithFront(mesh, {-0.27f, 0.08f, -0.19f}, {0.27f, 0.56f, 0.17f}, 0.05f, Chest, Plate);    // torso
    const UvRect vents = Inner(Dark);
    const UvRect accent = Inner(Accent);
    const glm::vec3 packMin(-0.19f, 0.14f, 0.17f);
    const glm::vec3 packMax(0.19f, 0.50f, 0.30f);
    AddBox(mesh, packMin, packMax, 0.03f,
           AtlasBoxUv(packMin, packMax, [=](const glm::vec3& n) { return IsBack(n) ? vents : accent; }));   // backpack
    AddJoint(mesh, {0.0f, 0.54f, -0.01f}, {0.0f, 0.64f, -0.01f}, 0.06f);                            // neck
    PartWithFront(mesh, {-0.16f, 0.62f, -0.17f}, {0.16f, 0.845f, 0.13f}, 0.045f, Visor, Plate); // head
    for (float s : {-1.0f, 1.0f}) {
        AddJoint(mesh, {s * 0.155f, 0.73f, -0.02f}, {s * 0.19f, 0.73f, -0.02f}, 0.05f);             // ear discs
        AddLimbs(mesh, s);
    }

    // Stored for the game's half turn about x: head down, front towards +z.
    mesh.Transform(glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, -1)));
    // The matrix took (x, y, z) to (x, -y, -z), so the top of the head went from y 0.845 to
    // -0.845. It is a rotation, not a mirroring, so the triangles keep their winding.
    return mesh;
}

} // namespace AssetGen
