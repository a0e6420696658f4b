#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vantor {

class Shader;

// One vertex as the vertex buffer holds it, byte for byte.
struct Vertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f};
    glm::vec2 TexCoords{0.0f};
    glm::vec3 Tangent{0.0f};
    glm::vec3 Bitangent{0.0f};
};
static_assert(sizeof(Vertex) == 56, "Vertex must stay tightly packed");

// A texture that a mesh's material names.
struct MeshTexture {
    uint32_t ID = 0;
    std::string Type; // "texture_diffuse", "texture_specular", "texture_normal" or "texture_height"
    std::string Path; // as the material gives it, relative to the model's directory
};

// Indexed triangles with their GPU buffers. The GL names travel with copies
// and are never released: a mesh lives as long as the program.
class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<MeshTexture> textures);

    // Draws with whatever program is current; binds no texture and sets no uniform.
    void Draw(const Shader& shader) const;

    const std::vector<Vertex>& GetVertices() const { return Vertices; }
    const std::vector<uint32_t>& GetIndices() const { return Indices; }
    const std::vector<MeshTexture>& GetTextures() const { return Textures; }

private:
    void SetupMesh();

    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<MeshTexture> Textures;
    uint32_t VAO = 0;
    uint32_t VBO = 0;
    uint32_t EBO = 0;
};

} // namespace Vantor
