#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace Vantor {

class Shader;

// One flag per square tile of a render target, so that one pass can note where there is work and
// a later pass draws only there.
//
// Both passes' programs take the uniforms "maskTileSize" (int, pixels), "maskSize" (vec2, the
// target's pixels) and "maskTiles" (ivec2, columns and rows). Tile (x, y), counted from the bottom
// left, is number y * maskTiles.x + x. A fragment shader marks a tile by writing a nonzero value at
// its number into the storage block bound by BeginMarking:
//     layout(std430, binding = N) writeonly buffer TileFlags { uint tileFlags[]; };
// DrawMarkedTiles draws one quad over each marked tile, or over each tile near one, the last
// column and row cut to the target, with a program whose vertex stage is assets/shader/tiles.vert.
class TileMask {
public:
    TileMask(int tileSize, glm::ivec2 targetSize);
    ~TileMask();

    TileMask(const TileMask&) = delete;
    TileMask& operator=(const TileMask&) = delete;

    // For a target of another size; every tile is unmarked.
    void Resize(glm::ivec2 targetSize);
    // Unmarks every tile and binds the flags as shader storage buffer `binding`.
    void BeginMarking(uint32_t binding) const;
    // Sets the three uniforms on `shader`, which must be in use.
    void SetUniforms(const Shader& shader) const;
    // Draws with `shader`, which must be in use, over every tile within `margin` tiles of a marked
    // one (across, up, down and diagonally; the marked tiles alone for 0). Its vertex stage reads
    // the flags through the sampler "tileFlags" on texture unit `unit`, bound there for the draw
    // alone, and takes the margin as "maskMargin"; the active unit stays as it was.
    void DrawMarkedTiles(const Shader& shader, int unit, int margin = 0) const;

    glm::ivec2 GetTileCount() const;

private:
    int TileSize;
    glm::ivec2 TargetSize{0};
    uint32_t Flags = 0;       // the buffer: one uint per tile
    uint32_t FlagTexture = 0; // the same buffer as the vertex stage reads it
    uint32_t NoVertices = 0;  // the quads are made from the vertex and instance numbers alone
};

} // namespace Vantor
