#version 430 core
// One instance per tile of a tile mask: a quad over the tile when it is marked, cut to the target
// at its last column and row; an unmarked tile collapses to a point, which covers no pixel.
// TexCoords run from 0 to 1 over the whole target.
out vec2 TexCoords;

uniform usamplerBuffer tileFlags;
uniform int maskTileSize; // pixels
uniform vec2 maskSize;    // the target's pixels
uniform ivec2 maskTiles;  // columns and rows

void main()
{
    vec2 tile = vec2(gl_InstanceID % maskTiles.x, gl_InstanceID / maskTiles.x);
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1); // a strip: (0,0) (1,0) (0,1) (1,1)
    TexCoords = min((tile + corner) * float(maskTileSize), maskSize) / maskSize;
    bool marked = texelFetch(tileFlags, gl_InstanceID).r != 0u;
    gl_Position = marked ? vec4(TexCoords * 2.0 - 1.0, 0.0, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
