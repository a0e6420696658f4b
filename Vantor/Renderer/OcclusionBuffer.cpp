#include "Renderer/OcclusionBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Vantor {
namespace {

constexpr float Nothing = std::numeric_limits<float>::infinity();

// Corner i of a box has the sign of x, y and z in its bits 0, 1 and 2 (set: +).
glm::vec4 BoxCorner(const glm::vec3& half, int i)
{
    return {(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z, 1.0f};
}

// The six faces by their corners, counter-clockwise seen from outside the box.
constexpr int BoxFaces[6][4] = {
    {1, 3, 7, 5}, // +x
    {0, 4, 6, 2}, // -x
    {2, 6, 7, 3}, // +y
    {0, 1, 5, 4}, // -y
    {4, 5, 7, 6}, // +z
    {0, 2, 3, 1}, // -z
};

// Closer than this to the eye's plane a point cannot be projected safely.
constexpr float LeastDepth = 1e-4f;

// The edge function of the edge from a to b: positive on its left, where a counter-clockwise
// polygon's inside is, and growing by (A, B) per cell. A face near the eye can reach thousands of
// cells beyond the view, hence doubles.
struct Edge {
    glm::dvec2 From;
    double A;
    double B;

    Edge(const glm::dvec2& a, const glm::dvec2& b) : From(a), A(a.y - b.y), B(b.x - a.x) {}

    // Its least value over the cell whose centre is p: a cell is wholly on the inside when this is
    // not below zero.
    double LeastOver(const glm::dvec2& p) const
    {
        return A * (p.x - From.x) + B * (p.y - From.y) - 0.5 * (std::abs(A) + std::abs(B));
    }
};

// The first and last of the cells that the span from low to high touches, within `count`; the
// first is past the last when it touches none.
glm::ivec2 CellSpan(double low, double high, int count)
{
    const double first = std::floor(std::max(low, -1.0));
    const double last = std::ceil(std::min(high, static_cast<double>(count) + 1.0)) - 1.0;
    return {std::max(0, static_cast<int>(first)), std::min(count - 1, static_cast<int>(last))};
}

} // namespace

OcclusionBuffer::OcclusionBuffer(glm::ivec2 cells)
{
    Resize(cells);
}

void OcclusionBuffer::Resize(glm::ivec2 cells)
{
    Size = glm::max(cells, glm::ivec2(1));
    Depth.assign(static_cast<size_t>(Size.x) * static_cast<size_t>(Size.y), Nothing);
}

void OcclusionBuffer::Begin(const glm::mat4& projectionView)
{
    ProjectionView = projectionView;
    std::fill(Depth.begin(), Depth.end(), Nothing);
}

void OcclusionBuffer::AddOccluder(const glm::mat4& model, const glm::vec3& halfExtents)
{
    const glm::mat4 toClip = ProjectionView * model;
    std::array<Corner, 8> corners{};
    std::array<bool, 8> clipped{};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 clip = toClip * BoxCorner(halfExtents, i);
        clipped[i] = clip.w < LeastDepth || clip.z < -clip.w || clip.z > clip.w;
        if (!clipped[i])
            corners[i] = {ToCells(clip), 1.0 / clip.w};
    }
    for (const auto& face : BoxFaces) {
        if (clipped[face[0]] || clipped[face[1]] || clipped[face[2]] || clipped[face[3]])
            continue;
        FillFace({corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]});
    }
}

// A face seen from its back, or edge on, covers no cell wholly and is skipped by its winding. On a
// plane, the inverse of the depth changes linearly across the view, so over one cell it is least,
// and the depth greatest, at one of the cell's corners.
void OcclusionBuffer::FillFace(const Corner (&face)[4])
{
    const auto twiceArea = [&face](int i, int j, int k) {
        const glm::dvec2 a = face[j].Cell - face[i].Cell;
        const glm::dvec2 b = face[k].Cell - face[i].Cell;
        return a.x * b.y - b.x * a.y;
    };
    const double first = twiceArea(0, 1, 2);
    const double second = twiceArea(0, 2, 3);
    if (!(first + second > 0.0))
        return;

    // The inverse depth's plane, from the corner triangle of the larger area.
    const Corner& a = face[0];
    const Corner& b = first >= second ? face[1] : face[2];
    const Corner& c = first >= second ? face[2] : face[3];
    const glm::dvec2 ab = b.Cell - a.Cell;
    const glm::dvec2 ac = c.Cell - a.Cell;
    const double determinant = ab.x * ac.y - ac.x * ab.y;
    const double dab = b.InverseDepth - a.InverseDepth;
    const double dac = c.InverseDepth - a.InverseDepth;
    const double perX = (dab * ac.y - dac * ab.y) / determinant;
    const double perY = (ab.x * dac - ac.x * dab) / determinant;
    const double spread = 0.5 * (std::abs(perX) + std::abs(perY));

    const Edge edges[4] = {{face[0].Cell, face[1].Cell}, {face[1].Cell, face[2].Cell}, {face[2].Cell, face[3].Cell},
                           {face[3].Cell, face[0].Cell}};
    glm::dvec2 low = face[0].Cell;
    glm::dvec2 high = face[0].Cell;
    for (const Corner& corner : face) {
        low = glm::min(low, corner.Cell);
        high = glm::max(high, corner.Cell);
    }
    const glm::ivec2 columns = CellSpan(low.x, high.x, Size.x);
    const glm::ivec2 rows = CellSpan(low.y, high.y, Size.y);
    for (int y = rows.x; y <= rows.y; ++y) {
        float* row = &Depth[static_cast<size_t>(y) * static_cast<size_t>(Size.x)];
        for (int x = columns.x; x <= columns.y; ++x) {
            const glm::dvec2 centre(x + 0.5, y + 0.5);
            if (edges[0].LeastOver(centre) < 0.0 || edges[1].LeastOver(centre) < 0.0 ||
                edges[2].LeastOver(centre) < 0.0 || edges[3].LeastOver(centre) < 0.0)
                continue;
            const double leastInverse =
                a.InverseDepth + perX * (centre.x - a.Cell.x) + perY * (centre.y - a.Cell.y) - spread;
            if (leastInverse > 0.0)
                row[x] = std::min(row[x], static_cast<float>(1.0 / leastInverse));
        }
    }
}

bool OcclusionBuffer::IsHidden(const glm::mat4& model, const glm::vec3& halfExtents) const
{
    const glm::mat4 toClip = ProjectionView * model;
    float nearest = Nothing;
    glm::dvec2 low(Nothing);
    glm::dvec2 high(-Nothing);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 clip = toClip * BoxCorner(halfExtents, i);
        if (clip.w < LeastDepth)
            return false;
        nearest = std::min(nearest, clip.w);
        const glm::dvec2 cell = ToCells(clip);
        low = glm::min(low, cell);
        high = glm::max(high, cell);
    }
    // Every cell the bounds touch; none when they lie wholly outside the view.
    const glm::ivec2 columns = CellSpan(low.x, high.x, Size.x);
    const glm::ivec2 rows = CellSpan(low.y, high.y, Size.y);
    for (int y = rows.x; y <= rows.y; ++y) {
        const float* row = &Depth[static_cast<size_t>(y) * static_cast<size_t>(Size.x)];
        for (int x = columns.x; x <= columns.y; ++x) {
            if (!(row[x] < nearest))
                return false;
        }
    }
    return true;
}

glm::dvec2 OcclusionBuffer::ToCells(const glm::vec4& clip) const
{
    const glm::dvec2 ndc = glm::dvec2(clip.x, clip.y) / static_cast<double>(clip.w);
    return (ndc * 0.5 + 0.5) * glm::dvec2(Size);
}

} // namespace Vantor
