#include "ContainerModel.h"

#include "Noise.h"

#include <cmath>

namespace AssetGen {
namespace {

constexpr float TextureRepeat = 3.0f;   // metres per repeat of the paint maps
constexpr glm::vec3 Casting(0.178f, 0.118f, 0.162f);
constexpr float PostWidth = 0.15f;
constexpr float Inset = 0.008f;          // posts and rails sit just inside the castings
constexpr float RailDepth = 0.10f;
constexpr float WallInset = 0.035f;      // outer face of the corrugation behind the frame
constexpr float WallPitch = 0.278f;
constexpr float WallDepth = 0.06f;

// What the detail changes: how far edges are bevelled and how many sides a locking bar has.
struct Finish {
    float BevelScale;
    int BarSides;

    float Bevel(float bevel) const { return bevel * BevelScale; }
};

Finish FinishOf(ContainerDetail detail)
{
    return detail == ContainerDetail::Near ? Finish{1.0f, 10} : Finish{0.0f, 6};
}

// Every part gets its own shift of the paint pattern, so neighbouring parts
// and the four models do not show the same chips side by side.
UvMapping PartUv(uint32_t& part)
{
    ++part;
    return MetricUv(TextureRepeat, {Hash(static_cast<int>(part), 7, 11u) * 8.0f, Hash(static_cast<int>(part), 13, 17u) * 8.0f});
}

// Trapezoidal corrugation: `along` runs across the ribs, `span` along them.
void AddCorrugation(MeshBuilder& mesh, const glm::vec3& origin, const glm::vec3& along, const glm::vec3& span,
                    const glm::vec3& outward, float depth, float pitch, const UvMapping& uv)
{
    // One period: outer flat, slope in, inner flat, slope out.
    constexpr float Profile[5][2] = {{0.0f, 0.0f}, {0.27f, 0.0f}, {0.5f, 1.0f}, {0.77f, 1.0f}, {1.0f, 0.0f}};
    const int periods = std::max(1, static_cast<int>(std::lround(glm::length(along) / pitch)));
    for (int period = 0; period < periods; ++period) {
        for (int s = 0; s < 4; ++s) {
            const auto at = [&](int k, float spanFraction) {
                const float a = (static_cast<float>(period) + Profile[k][0]) / static_cast<float>(periods);
                return origin + along * a + span * spanFraction - outward * (Profile[k][1] * depth);
            };
            mesh.Polygon({at(s, 0.0f), at(s + 1, 0.0f), at(s + 1, 1.0f), at(s, 1.0f)}, outward, uv);
        }
    }
}

void AddFrame(MeshBuilder& mesh, const glm::vec3& h, const Finish& finish, uint32_t& part)
{
    // Corner castings at the eight corners define the outer bounds.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 outer(sx * h.x, sy * h.y, sz * h.z);
                const glm::vec3 inner = outer - glm::vec3(sx, sy, sz) * Casting;
                AddBox(mesh, glm::min(outer, inner), glm::max(outer, inner), finish.Bevel(0.012f), PartUv(part));
            }

    const glm::vec3 in = h - glm::vec3(Inset);
    const float postTop = h.y - Casting.y;
    // Corner posts, between the castings.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const glm::vec3 a(sx * in.x, -postTop, sz * in.z);
            const glm::vec3 b(sx * (in.x - PostWidth), postTop, sz * (in.z - PostWidth));
            AddBox(mesh, glm::min(a, b), glm::max(a, b), 0.0f, PartUv(part));
        }

    // Side rails along x and end rails along z, top and bottom.
    const float railX = h.x - Casting.x;
    const float railZ = h.z - Casting.z;
    for (float sz : {-1.0f, 1.0f}) {
        const float outer = sz * in.z;
        const float inner = sz * (in.z - RailDepth);
        AddBox(mesh, {-railX, in.y - 0.12f, std::min(outer, inner)}, {railX, in.y, std::max(outer, inner)}, 0.0f, PartUv(part));
        AddBox(mesh, {-railX, -in.y, std::min(outer, inner)}, {railX, -in.y + 0.17f, std::max(outer, inner)}, 0.0f, PartUv(part));
    }
    const struct { float Side; float Top; float Bottom; } ends[] = {{-1.0f, 0.12f, 0.17f}, {1.0f, 0.24f, 0.22f}};
    for (const auto& end : ends) {
        const float outer = end.Side * in.x;
        const float inner = end.Side * (in.x - RailDepth);
        AddBox(mesh, {std::min(outer, inner), in.y - end.Top, -railZ}, {std::max(outer, inner), in.y, railZ}, 0.0f, PartUv(part));
        AddBox(mesh, {std::min(outer, inner), -in.y, -railZ}, {std::max(outer, inner), -in.y + end.Bottom, railZ}, 0.0f, PartUv(part));
    }

    // Cross members under the floor.
    const int members = static_cast<int>(h.x * 2.0f / 0.6f);
    for (int i = 1; i < members; ++i) {
        const float x = -railX + 2.0f * railX * static_cast<float>(i) / static_cast<float>(members);
        AddBox(mesh, {x - 0.04f, -in.y + 0.03f, -(in.z - 0.05f)}, {x + 0.04f, -in.y + 0.10f, in.z - 0.05f}, 0.0f, PartUv(part));
    }
}

void AddSkin(MeshBuilder& mesh, const glm::vec3& h, uint32_t& part)
{
    const float wallX = h.x - 0.06f;    // panels run into the posts, hidden behind them
    const float wallLow = -h.y + 0.08f;
    const float wallHigh = h.y - 0.06f;
    for (float sz : {-1.0f, 1.0f}) {
        const float z = sz * (h.z - WallInset);
        AddCorrugation(mesh, {-wallX, wallLow, z}, {2.0f * wallX, 0, 0}, {0, wallHigh - wallLow, 0}, {0, 0, sz}, WallDepth,
                       WallPitch, PartUv(part));
    }
    const float wallZ = h.z - 0.06f;
    AddCorrugation(mesh, {-(h.x - WallInset), wallLow, -wallZ}, {0, 0, 2.0f * wallZ}, {0, wallHigh - wallLow, 0}, {-1, 0, 0},
                   WallDepth, WallPitch, PartUv(part));
    // Roof: shallow ribs across the width.
    AddCorrugation(mesh, {-wallX, h.y - 0.04f, -wallZ}, {2.0f * wallX, 0, 0}, {0, 0, 2.0f * wallZ}, {0, 1, 0}, 0.02f, 0.6f,
                   PartUv(part));
    // Floor underside.
    const float floorY = -h.y + 0.10f;
    mesh.Polygon({{-wallX, floorY, -wallZ}, {wallX, floorY, -wallZ}, {wallX, floorY, wallZ}, {-wallX, floorY, wallZ}}, {0, -1, 0},
                 PartUv(part));
}

// The double door at +x: two corrugated leaves in frames, four locking bars
// with guides, cam keepers and handles, hinges on the outer edges, and the seal
// they close on.
void AddDoors(MeshBuilder& mesh, const glm::vec3& h, const Finish& finish, uint32_t& part)
{
    const float face = h.x - 0.09f;           // door skin
    const float frameOut = h.x - 0.05f;       // leaf frames stand proud of the skin
    const float low = -h.y + 0.22f;
    const float high = h.y - 0.24f;
    const float edge = h.z - Casting.z + 0.01f;
    const float gap = 0.008f;
    const float frame = 0.07f;

    for (float side : {-1.0f, 1.0f}) {
        const float z0 = side * gap;
        const float z1 = side * edge;
        const float zMin = std::min(z0, z1);
        const float zMax = std::max(z0, z1);
        const UvMapping uv = PartUv(part);
        AddCorrugation(mesh, {face, low + frame, zMin + frame}, {0, 0, zMax - zMin - 2.0f * frame}, {0, high - low - 2.0f * frame, 0},
                       {1, 0, 0}, 0.03f, 0.3f, uv);
        AddBox(mesh, {face - 0.05f, low, zMin}, {frameOut, low + frame, zMax}, finish.Bevel(0.01f), uv);
        AddBox(mesh, {face - 0.05f, high - frame, zMin}, {frameOut, high, zMax}, finish.Bevel(0.01f), uv);
        AddBox(mesh, {face - 0.05f, low, zMin}, {frameOut, high, zMin + frame}, finish.Bevel(0.01f), uv);
        AddBox(mesh, {face - 0.05f, low, zMax - frame}, {frameOut, high, zMax}, finish.Bevel(0.01f), uv);

        // Hinges on the outer edge.
        for (int i = 0; i < 4; ++i) {
            const float y = low + 0.25f + (high - low - 0.5f) * static_cast<float>(i) / 3.0f;
            const float zo = side * (edge - 0.02f);
            const float zi = side * (edge - 0.16f);
            AddBox(mesh, {frameOut - 0.01f, y - 0.05f, std::min(zo, zi)}, {frameOut + 0.025f, y + 0.05f, std::max(zo, zi)}, finish.Bevel(0.008f), uv);
        }

        // Two locking bars per leaf.
        const float leaf = zMax - zMin;
        for (float fraction : {0.22f, 0.62f}) {
            const float z = side > 0.0f ? zMin + leaf * fraction : zMax - leaf * fraction;
            const float x = h.x - 0.045f;
            const UvMapping bar = PartUv(part);
            AddCylinder(mesh, {x, -h.y + 0.05f, z}, {x, h.y - 0.05f, z}, 0.03f, finish.BarSides, UvRect{{0, 0}, {0.1f, 2.0f}}, bar);
            for (float end : {-1.0f, 1.0f}) {   // cam keepers on header and sill
                const float y = end * (h.y - 0.12f);
                AddBox(mesh, {x - 0.06f, y - 0.08f, z - 0.07f}, {x + 0.035f, y + 0.08f, z + 0.07f}, finish.Bevel(0.012f), bar);
            }
            for (float t : {0.2f, 0.8f}) {      // guides
                const float y = low + (high - low) * t;
                AddBox(mesh, {x - 0.05f, y - 0.045f, z - 0.06f}, {x + 0.036f, y + 0.045f, z + 0.06f}, finish.Bevel(0.008f), bar);
            }
            // Handle: a short arm off the bar at a third of the height, folded flat.
            const float handleY = low + (high - low) * 0.38f;
            const float towardMiddle = side > 0.0f ? -1.0f : 1.0f;
            const float hz0 = z;
            const float hz1 = z + towardMiddle * 0.30f;
            AddBox(mesh, {x + 0.005f, handleY - 0.022f, std::min(hz0, hz1)}, {x + 0.035f, handleY + 0.022f, std::max(hz0, hz1)}, finish.Bevel(0.006f), bar);
            AddBox(mesh, {x - 0.03f, handleY - 0.06f, hz1 - 0.035f}, {x + 0.035f, handleY + 0.06f, hz1 + 0.035f}, finish.Bevel(0.006f), bar);
        }
    }
    // The leaves close on a seal behind the gap between them, which nothing shows through.
    AddBox(mesh, {face - 0.07f, low, -0.04f}, {face - 0.03f, high, 0.04f}, 0.0f, PartUv(part));
}

} // namespace

MeshBuilder BuildContainer(const glm::vec3& size, ContainerDetail detail)
{
    MeshBuilder mesh;
    const glm::vec3 h = size * 0.5f;
    const Finish finish = FinishOf(detail);
    uint32_t part = static_cast<uint32_t>(size.x * 100.0f + size.y * 10.0f);
    AddFrame(mesh, h, finish, part);
    AddSkin(mesh, h, part);
    AddDoors(mesh, h, finish, part);
    return mesh;
}

} // namespace AssetGen
