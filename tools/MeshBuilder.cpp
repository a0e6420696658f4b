/*
 * Collects flat polygons, each with one normal and a UV per corner, and writes them as a Wavefront
 * OBJ with its material file. AddBox and AddCylinder split their shapes into calls to Polygon,
 * which settles winding and normal and appends to Faces. The mappings from MetricUv and AtlasBoxUv
 * are called back for each corner with its position and the face normal.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace AssetGen {
namespace {

// Newell's method: robust for any planar polygon.
glm::vec3 PolygonNormal(const std::vector<glm::vec3>& corners)
{
    glm::vec3 n(0.0f);
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3& a = corners[i];
        const glm::vec3& b = corners[(i + 1) % corners.size()];
        // The sum points to the side from which the corners run counter-clockwise, and its length
        // is twice the area: the unit square (0,0), (1,0), (1,1), (0,1) in the xy plane gives (0,
        // 0, 2).
        n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    const float length = glm::length(n);
    // A polygon without area has no direction, so it gets +y instead of a division by zero.
    return length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

int DominantAxis(const glm::vec3& n)
{
    const glm::vec3 a = glm::abs(n);
    // Ties go to x, then y, so an exact 45 degree slope between x and y is mapped like an x face.
    if (a.x >= a.y && a.x >= a.z)
        return 0;
    return a.y >= a.z ? 1 : 2;
}

} // namespace

// Only the sign of the dot product with `outward` counts, so a rough direction of any length will
// do; AddCorrugation passes the wall's direction for its sloped strips as well.
void MeshBuilder::Polygon(std::vector<glm::vec3> corners, const glm::vec3& outward, const UvMapping& uv)
{
    glm::vec3 normal = PolygonNormal(corners);
    if (glm::dot(normal, outward) < 0.0f) {
        std::reverse(corners.begin(), corners.end());
        normal = -normal;
    }
    std::vector<glm::vec2> uvs;
    // Runs after the flip, so the mapping sees the final normal and the UVs follow the final
    // corner order.
    for (const glm::vec3& corner : corners)
        uvs.push_back(uv(corner, normal));
    Faces.push_back({std::move(corners), std::move(uvs), normal});
}

void MeshBuilder::Polygon(std::vector<glm::vec3> corners, std::vector<glm::vec2> uvs, const glm::vec3& outward)
{
    glm::vec3 normal = PolygonNormal(corners);
    if (glm::dot(normal, outward) < 0.0f) {
        std::reverse(corners.begin(), corners.end());
        // The UVs turn with the corners to stay paired. Pass one per corner: WriteObj uses the
        // same index for both, so a missing one would shift the UVs of every later face.
        std::reverse(uvs.begin(), uvs.end());
        normal = -normal;
    }
    Faces.push_back({std::move(corners), std::move(uvs), normal});
}

// Affects only the faces added so far and keeps their UVs, so the texture moves with the surface.
// The basis must be invertible and must not mirror, as the corner order stays as it is.
void MeshBuilder::Transform(const glm::mat3& basis)
{
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling; the
    // basis itself would tilt them.
    const glm::mat3 normalBasis = glm::transpose(glm::inverse(basis));
    for (Face& face : Faces) {
        for (glm::vec3& p : face.Positions)
            p = basis * p;
        face.Normal = glm::normalize(normalBasis * face.Normal);
    }
}

bool MeshBuilder::WriteObj(const std::string& directory, const std::string& name) const
{
    // Opening a stream creates no folders, so the directory must exist already.
    std::ofstream mtl(directory + "/" + name + ".mtl");
    mtl << "newmtl " << name << "\nKa 1 1 1\nKd 1 1 1\nKs 0.5 0.5 0.5\nNs 64\nillum 2\n";

    std::ofstream obj(directory + "/" + name + ".obj");
    obj << "mtllib " << name << ".mtl\no " << name << "\n";
    obj.setf(std::ios::fixed);
    obj.precision(5);
    for (const Face& face : Faces)
        for (const glm::vec3& p : face.Positions)
            obj << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    for (const Face& face : Faces)
        for (const glm::vec2& t : face.UVs)
            obj << "vt " << t.x << ' ' << t.y << '\n';
    for (const Face& face : Faces)
        obj << "vn " << face.Normal.x << ' ' << face.Normal.y << ' ' << face.Normal.z << '\n';
    obj << "usemtl " << name << "\n";
    // OBJ indices start at 1. Corners are not shared between faces, so one running number serves
    // position and UV, while the normal index is the face number: after a first quad, the second
    // begins with 5/5/2.
    size_t corner = 1;
    for (size_t f = 0; f < Faces.size(); ++f) {
        obj << 'f';
        for (size_t i = 0; i < Faces[f].Positions.size(); ++i, ++corner)
            obj << ' ' << corner << '/' << corner << '/' << f + 1;
        obj << '\n';
    }
    // Stream errors stick, so this one check also covers a failed open or an earlier failed write.
    return static_cast<bool>(obj) && static_cast<bool>(mtl);
}

// Expects min <= max on each axis and a bevel no larger than half the shortest side. A bevelled
// box has 26 polygons: 6 faces, 12 edge strips and 8 corner triangles; without a bevel only the 6
// faces remain.
void AddBox(MeshBuilder& mesh, const glm::vec3& min, const glm::vec3& max, float bevel, const UvMapping& uv)
{
    const glm::vec3 centre = (min + max) * 0.5f;
    const glm::vec3 half = (max - min) * 0.5f;
    const glm::vec3 inner = half - glm::vec3(bevel);
    // A point on the box surface: the axes listed in `full` sit on the outer
    // extent, the others on the bevelled (inner) extent.
    const auto point = [&](const glm::vec3& signs, const glm::bvec3& full) {
        glm::vec3 p;
        for (int a = 0; a < 3; ++a)
            p[a] = centre[a] + signs[a] * (full[a] ? half[a] : inner[a]);
        return p;
    };
    const auto add = [&](std::vector<glm::vec3> corners) {
        glm::vec3 mid(0.0f);
        for (const glm::vec3& c : corners)
            mid += c;
        // A box is convex, so the direction from its centre to a quad's middle points outward and
        // the corners may be listed either way round. The 4 ties this helper to quads.
        mesh.Polygon(std::move(corners), mid / 4.0f - centre, uv);
    };

    for (int axis = 0; axis < 3; ++axis) {
        const int a1 = (axis + 1) % 3;
        const int a2 = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            std::vector<glm::vec3> corners;
            // Goes round the square; listing the signs row by row would make the outline cross
            // itself.
            for (const auto& [s1, s2] : std::array<std::pair<float, float>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}) {
                glm::vec3 signs;
                signs[axis] = side;
                signs[a1] = s1;
                signs[a2] = s2;
                glm::bvec3 full(false);
                full[axis] = true;
                corners.push_back(point(signs, full));
            }
            add(std::move(corners));
        }
    }
    // With no bevel, inner equals half, and the strips and triangles would shrink to zero area.
    if (bevel <= 0.0f)
        return;

    // Edge strips: between the faces of axes a and b, along the third axis.
    for (int along = 0; along < 3; ++along) {
        const int a = (along + 1) % 3;
        const int b = (along + 2) % 3;
        for (float sa : {-1.0f, 1.0f}) {
            for (float sb : {-1.0f, 1.0f}) {
                std::vector<glm::vec3> corners;
                // Two corners lie on a's face, then two on b's in reverse. They are the same
                // points those faces use, so no gap opens.
                for (const auto& [end, onA] : std::array<std::pair<float, bool>, 4>{{{-1, true}, {1, true}, {1, false}, {-1, false}}}) {
                    glm::vec3 signs;
                    signs[along] = end;
                    signs[a] = sa;
                    signs[b] = sb;
                    glm::bvec3 full(false);
                    full[onA ? a : b] = true;
                    corners.push_back(point(signs, full));
                }
                add(std::move(corners));
            }
        }
    }
    // Corner triangles.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 signs(sx, sy, sz);
                std::vector<glm::vec3> corners = {point(signs, {true, false, false}), point(signs, {false, true, false}),
                                                  point(signs, {false, false, true})};
                // Calls Polygon directly because `add` divides by four corners; the signs already
                // point out of this corner.
                mesh.Polygon(std::move(corners), signs, uv);
            }
        }
    }
}

// Start and end must differ, or the axis cannot be normalised, and it takes at least 3 sides to
// enclose a volume.
void AddCylinder(MeshBuilder& mesh, const glm::vec3& start, const glm::vec3& end, float radius, int sides,
                 const UvRect& sideRect, const UvMapping& capUv)
{
    const glm::vec3 axis = glm::normalize(end - start);
    // The helper must not run parallel to the axis, or the cross product vanishes; upright bars
    // therefore use x.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 across1 = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 across2 = glm::cross(axis, across1);
    const auto ring = [&](int i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        return (std::cos(angle) * across1 + std::sin(angle) * across2) * radius;
    };

    std::vector<glm::vec3> startCap;
    std::vector<glm::vec3> endCap;
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 r0 = ring(i);
        const glm::vec3 r1 = ring(i + 1);
        const float u0 = static_cast<float>(i) / static_cast<float>(sides);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        // r0 + r1 points through the middle of this flat side. The rectangle's first coordinate
        // runs round the cylinder, its second from 1 at the start to 0 at the end.
        mesh.Polygon({start + r0, start + r1, end + r1, end + r0},
                     {sideRect.At(u0, 1.0f), sideRect.At(u1, 1.0f), sideRect.At(u1, 0.0f), sideRect.At(u0, 0.0f)},
                     r0 + r1);
        startCap.push_back(start + r0);
        endCap.push_back(end + r0);
    }
    // Both caps list their corners in the same order; Polygon reverses whichever faces the wrong
    // way.
    mesh.Polygon(std::move(startCap), -axis, capUv);
    mesh.Polygon(std::move(endCap), axis, capUv);
}

UvMapping MetricUv(float repeat, const glm::vec2& offset)
{
    // Projects along the normal's dominant axis, with signs chosen so the image is not mirrored
    // when seen from outside. Positions are model coordinates: with a repeat of 3, moving 1.5
    // along x on a +z face shifts u by 0.5.
    return [repeat, offset](const glm::vec3& p, const glm::vec3& n) {
        glm::vec2 plane;
        switch (DominantAxis(n)) {
        case 0: plane = {n.x > 0.0f ? -p.z : p.z, -p.y}; break;
        case 1: plane = {p.x, n.y > 0.0f ? p.z : -p.z}; break;
        default: plane = {n.z > 0.0f ? p.x : -p.x, -p.y}; break;
        }
        return plane / repeat + offset;
    };
}

UvMapping AtlasBoxUv(const glm::vec3& min, const glm::vec3& max, std::function<UvRect(const glm::vec3&)> rectFor)
{
    return [min, max, rectFor = std::move(rectFor)](const glm::vec3& p, const glm::vec3& n) {
        // Position within the box as 0..1 per axis; the lower limit on the size avoids dividing by
        // zero when the box is flat along an axis.
        const glm::vec3 t = (p - min) / glm::max(max - min, glm::vec3(1e-6f));
        glm::vec2 local;
        switch (DominantAxis(n)) {
        case 0: local = {n.x > 0.0f ? 1.0f - t.z : t.z, 1.0f - t.y}; break;
        case 1: local = {t.x, n.y > 0.0f ? t.z : 1.0f - t.z}; break;
        default: local = {n.z > 0.0f ? t.x : 1.0f - t.x, 1.0f - t.y}; break;
        }
        // The normal picks the rectangle, so each side can have its own part of the atlas. A point
        // a quarter of the way along x gets local x 0.25 on the +z side and 0.75 on the -z side.
        return rectFor(n).At(local.x, local.y);
    };
}

} // namespace AssetGen
