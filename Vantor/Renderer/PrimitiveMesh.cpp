/*
 * Builds box and full-screen quad geometry and puts it on the GPU as vertex arrays ready to draw.
 * CreateBox works on the CPU alone; its arrays go into a PrimitiveMesh, whose constructor uploads
 * each one through UploadAttribute and records the layout in one vertex array, so Draw has only
 * that array to bind. CreateScreenQuad bypasses the class and hands its two GL names to the
 * caller, who then has to delete them. Everything here but CreateBox needs a current GL context.
 */
#include "Renderer/PrimitiveMesh.h"

#include <glad/gl.h>

namespace Vantor {

GeometryData CreateBox(float width, float height, float depth)
{
    const float hx = width * 0.5f;
    const float hy = height * 0.5f;
    const float hz = depth * 0.5f;

    GeometryData box;
    // Faces do not share corners, because a corner needs a different normal on each of the three
    // faces it touches. The four corners of a face run counter-clockwise seen from outside, which
    // the index pattern below relies on.
    box.Positions = {
        {-hx, -hy, hz},  {hx, -hy, hz},   {hx, hy, hz},    {-hx, hy, hz},   // front
        {hx, -hy, -hz},  {-hx, -hy, -hz}, {-hx, hy, -hz},  {hx, hy, -hz},   // back
        {hx, -hy, hz},   {hx, -hy, -hz},  {hx, hy, -hz},   {hx, hy, hz},    // right
        {-hx, -hy, -hz}, {-hx, -hy, hz},  {-hx, hy, hz},   {-hx, hy, -hz},  // left
        {-hx, hy, -hz},  {-hx, hy, hz},   {hx, hy, hz},    {hx, hy, -hz},   // top
        {-hx, -hy, -hz}, {hx, -hy, -hz},  {hx, -hy, hz},   {-hx, -hy, hz},  // bottom
    };
    // Must stay in the same face order as Positions and UVs, since the loop matches them by
    // position alone.
    const glm::vec3 faceNormals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    box.UVs = {
        {0, 0}, {1, 0}, {1, 1}, {0, 1}, // front
        {1, 1}, {0, 1}, {0, 0}, {1, 0}, // back: turned by half a turn
        {0, 0}, {1, 0}, {1, 1}, {0, 1}, // right
        {0, 0}, {1, 0}, {1, 1}, {0, 1}, // left
        {0, 1}, {0, 0}, {1, 0}, {1, 1}, // top
        {0, 0}, {1, 0}, {1, 1}, {0, 1}, // bottom
    };
    for (uint32_t face = 0; face < 6; ++face) {
        box.Normals.insert(box.Normals.end(), 4, faceNormals[face]);
        // First vertex of the face: face 2 starts at 8 and gives the triangles 8, 9, 10 and 10,
        // 11, 8.
        const uint32_t b = face * 4;
        box.Indices.insert(box.Indices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
    return box;
}

// The vertex array has to be bound beforehand, as glVertexAttribPointer stores the layout and the
// current array buffer in it. T must be a glm vector of floats: its length() becomes the component
// count.
template <typename T>
static GLuint UploadAttribute(GLuint location, const std::vector<T>& values)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, T::length(), GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

PrimitiveMesh::PrimitiveMesh(GeometryData geometry) : IndexCount(static_cast<uint32_t>(geometry.Indices.size()))
{
    glGenVertexArrays(1, &VAO);
    glBindVertexArray(VAO);
    PositionVBO = UploadAttribute(0, geometry.Positions);
    NormalVBO = UploadAttribute(1, geometry.Normals);
    UVVBO = UploadAttribute(2, geometry.UVs);

    glGenBuffers(1, &EBO);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, EBO);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.Indices.size() * sizeof(uint32_t)),
                 geometry.Indices.data(), GL_STATIC_DRAW);
    // Unbind the array first so that it keeps its element buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

PrimitiveMesh::~PrimitiveMesh()
{
    const GLuint buffers[] = {PositionVBO, NormalVBO, UVVBO, EBO};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &VAO);
}

void PrimitiveMesh::Draw() const
{
    glBindVertexArray(VAO);
    // The null pointer is a byte offset into the element buffer that the vertex array holds.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(IndexCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Returns with the new vertex array and buffer still bound.
void CreateScreenQuad(uint32_t& vertexArray, uint32_t& vertexBuffer)
{
    // x, y, z, u, v in strip order.
    const float vertices[] = {
        -1.0f, 1.0f,  0.0f, 0.0f, 1.0f,
        -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,
        1.0f,  1.0f,  0.0f, 1.0f, 1.0f,
        1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,
    };
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // A vertex is 5 floats, 20 bytes, and its texture coordinates start after the 12 bytes of
    // position.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
}

} // namespace Vantor
