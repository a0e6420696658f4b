#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Vantor {

// CPU-side geometry: four parallel arrays, one entry per vertex (indices aside).
struct GeometryData {
    std::vector<glm::vec3> Positions;
    std::vector<uint32_t> Indices;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> UVs;
};

// An axis-aligned box centred on the origin: 24 vertices with flat face
// normals, 36 indices, every triangle counter-clockwise from outside.
GeometryData CreateBox(float width, float height, float depth);

// Geometry uploaded to the GPU: position, normal and texture coordinates at
// attribute locations 0, 1 and 2. The mesh is the one owner of its GL names and
// releases them when destroyed, which needs the context it was made in.
class PrimitiveMesh {
public:
    explicit PrimitiveMesh(GeometryData geometry);
    ~PrimitiveMesh();

    PrimitiveMesh(const PrimitiveMesh&) = delete;
    PrimitiveMesh& operator=(const PrimitiveMesh&) = delete;

    // Draws with whatever program is current.
    void Draw() const;

    uint32_t GetIndexCount() const { return IndexCount; }

private:
    uint32_t VAO = 0;
    uint32_t PositionVBO = 0;
    uint32_t NormalVBO = 0;
    uint32_t UVVBO = 0;
    uint32_t EBO = 0;
    uint32_t IndexCount = 0;
};

// Builds the full-screen quad of post-processing passes: a triangle strip of four
// vertices covering normalised device coordinates -1 to 1 at depth 0, position
// (3 floats) at location 0 and texture coordinates (2 floats, 0 to 1) at
// location 1. Draw it with glDrawArrays(GL_TRIANGLE_STRIP, 0, 4).
void CreateScreenQuad(uint32_t& vertexArray, uint32_t& vertexBuffer);

} // namespace Vantor
