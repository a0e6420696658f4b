/*
 * Keeps one unsigned integer per screen tile in a single GL buffer, so that one pass can mark
 * tiles and a later one draws only there. The marking pass writes the buffer as shader storage
 * after BeginMarking has cleared it; DrawMarkedTiles then reads the same memory through a buffer
 * texture. Resize gives the buffer new storage and clears it, so marks do not survive it.
 */
#include "Renderer/TileMask.h"

#include "Renderer/Shader.h"

#include <glad/gl.h>

#include <algorithm>

namespace Vantor {

// Unmarks every tile of the flags bound to `target`.
static void ClearFlags(GLenum target)
{
    const GLuint unmarked = 0;
    glClearBufferData(target, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, &unmarked);
}

TileMask::TileMask(int tileSize, glm::ivec2 targetSize) : TileSize(std::max(1, tileSize))
{
    glGenBuffers(1, &Flags);
    glGenTextures(1, &FlagTexture);
    glGenVertexArrays(1, &NoVertices);
    Resize(targetSize);
}

TileMask::~TileMask()
{
    glDeleteVertexArrays(1, &NoVertices);
    glDeleteTextures(1, &FlagTexture);
    glDeleteBuffers(1, &Flags);
}

glm::ivec2 TileMask::GetTileCount() const
{
    const glm::ivec2 size = glm::max(TargetSize, glm::ivec2(1));
    // Rounds up, so a partly covered last column or row gets its own tile: 1080 pixels in tiles of
    // 16 give (1080 + 15) / 16 = 68 rows, the last one 8 pixels high.
    return (size + TileSize - 1) / TileSize;
}

void TileMask::Resize(glm::ivec2 targetSize)
{
    // Must be set before GetTileCount, which works from it.
    TargetSize = targetSize;
    const glm::ivec2 tiles = GetTileCount();
    glBindBuffer(GL_TEXTURE_BUFFER, Flags);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(sizeof(GLuint)) * tiles.x * tiles.y, nullptr,
                 GL_DYNAMIC_DRAW);
    ClearFlags(GL_TEXTURE_BUFFER);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glBindTexture(GL_TEXTURE_BUFFER, FlagTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_R32UI, Flags);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
}

void TileMask::BeginMarking(uint32_t binding) const
{
    // This also binds the buffer to the general storage target, which is where the clear below
    // finds it.
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, Flags);
    ClearFlags(GL_SHADER_STORAGE_BUFFER);
}

void TileMask::SetUniforms(const Shader& shader) const
{
    shader.SetInt("maskTileSize", TileSize);
    shader.SetVec2("maskSize", glm::vec2(TargetSize));
    shader.SetIVec2("maskTiles", GetTileCount());
}

void TileMask::DrawMarkedTiles(const Shader& shader, int unit, int margin) const
{
    SetUniforms(shader);
    shader.SetInt("tileFlags", unit);
    shader.SetInt("maskMargin", std::max(0, margin));
    GLint activeUnit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_BUFFER, FlagTexture);
    // The marks were written by shaders; the vertex stage must see all of them.
    glMemoryBarrier(GL_TEXTURE_FETCH_BARRIER_BIT);
    const glm::ivec2 tiles = GetTileCount();
    glBindVertexArray(NoVertices);
    // One four-vertex strip per tile, marked or not; the instance number tells the vertex stage
    // which tile it is handling.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, tiles.x * tiles.y);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glActiveTexture(static_cast<GLenum>(activeUnit));
}

} // namespace Vantor
