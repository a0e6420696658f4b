#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace AssetGen {

// Texture coordinates of a polygon corner, given the corner and the face normal.
using UvMapping = std::function<glm::vec2(const glm::vec3& position, const glm::vec3& normal)>;

// A rectangle of a texture atlas in 0..1 coordinates, top-left origin (the
// way the image file is laid out).
struct UvRect {
    glm::vec2 Min;
    glm::vec2 Max;
    glm::vec2 At(float u, float v) const { return Min + (Max - Min) * glm::vec2(u, v); }
};

// Flat-shaded polygons with per-corner texture coordinates, written as a
// Wavefront OBJ. Texture coordinates are given with v running down the image
// and written unchanged: the game flips images when it loads them and flips
// v when it imports a model, and the two flips cancel.
class MeshBuilder {
public:
    // Adds one convex planar polygon. Its corners are reordered if needed so
    // that the face points along `outward` (counter-clockwise seen from there).
    void Polygon(std::vector<glm::vec3> corners, const glm::vec3& outward, const UvMapping& uv);
    void Polygon(std::vector<glm::vec3> corners, std::vector<glm::vec2> uvs, const glm::vec3& outward);

    // Applies a linear map (a rotation or a reflection pair) to every position and normal.
    void Transform(const glm::mat3& basis);

    // Writes `name`.obj and `name`.mtl (one plain material, no texture maps)
    // into `directory`.
    bool WriteObj(const std::string& directory, const std::string& name) const;

private:
    struct Face {
        std::vector<glm::vec3> Positions;
        std::vector<glm::vec2> UVs;
        glm::vec3 Normal;
    };
    std::vector<Face> Faces;
};

// A box with its edges cut at 45 degrees by `bevel` (0 for a plain box).
void AddBox(MeshBuilder& mesh, const glm::vec3& min, const glm::vec3& max, float bevel, const UvMapping& uv);

// A prism of `sides` faces around the segment from `start` to `end`, with flat
// caps. The sides wrap once around `sideRect` (u around, v along the axis);
// the caps map by `capUv`.
void AddCylinder(MeshBuilder& mesh, const glm::vec3& start, const glm::vec3& end, float radius, int sides,
                 const UvRect& sideRect, const UvMapping& capUv);

// Planar texture coordinates in metres: the face is projected along its
// dominant axis, one texture repeat every `repeat` metres, shifted by `offset`.
// Vertical faces keep "up" at the top of the image.
UvMapping MetricUv(float repeat, const glm::vec2& offset);

// Projects the box from `min` to `max` onto its faces and fits each face into
// a rectangle of an atlas; `rectFor` picks the rectangle by face normal.
UvMapping AtlasBoxUv(const glm::vec3& min, const glm::vec3& max, std::function<UvRect(const glm::vec3&)> rectFor);

} // namespace AssetGen
