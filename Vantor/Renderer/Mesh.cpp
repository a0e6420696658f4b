/*
 * Copies a mesh's vertices and indices into GPU buffers at construction and draws them as indexed
 * triangles. SetupMesh reads the members, so it runs after they are filled. It records layout and
 * buffers in the vertex array, which is then all that Draw has to bind. Both need a current OpenGL
 * context.
 */
#include "Renderer/Mesh.h"

#include <glad/gl.h>

#include <cstddef>
#include <utility>

namespace Vantor {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<MeshTexture> textures)
    : Vertices(std::move(vertices)), Indices(std::move(indices)), Textures(std::move(textures))
{
    SetupMesh();
}

void Mesh::Draw(const Shader&) const
{
    glBindVertexArray(VAO);
    // With an element buffer bound, the null pointer means offset 0 into that buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(Indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

void Mesh::SetupMesh()
{
    glGenVertexArrays(1, &VAO);
    glGenBuffers(1, &VBO);
    glGenBuffers(1, &EBO);

    glBindVertexArray(VAO);
    glBindBuffer(GL_ARRAY_BUFFER, VBO);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(Vertex)), Vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, EBO);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Indices.size() * sizeof(uint32_t)),
                 Indices.data(), GL_STATIC_DRAW);

    struct Attribute {
        GLint Components;
        size_t Offset;
    };
    // An entry's place in this table is its attribute location, which the vertex shader's inputs
    // must match: 0 is the position, 4 the bitangent. A new entry also needs the loop bound below
    // raised.
    const Attribute attributes[] = {
        {3, offsetof(Vertex, Position)},
        {3, offsetof(Vertex, Normal)},
        {2, offsetof(Vertex, TexCoords)},
        {3, offsetof(Vertex, Tangent)},
        {3, offsetof(Vertex, Bitangent)},
    };
    for (GLuint location = 0; location < 5; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attributes[location].Components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(attributes[location].Offset));
    }
    // The vertex array keeps the element buffer.
    glBindVertexArray(0);
}

} // namespace Vantor
