#version 430 core
// One instance per tile of a tile mask: a quad over the tile when a tile within maskMargin tiles
// of it (itself included) is marked, cut to the target at its last column and row; any other tile
// collapses to a point, which covers no pixel. TexCoords run from 0 to 1 over the whole target.
out vec2 TexCoords;

uniform usamplerBuffer tileFlags;
uniform int maskTileSize; // pixels
uniform vec2 maskSize;    // the target's pixels
uniform ivec2 maskTiles;  // columns and rows
uniform int maskMargin;   // tiles

bool NearAMarkedTile(ivec2 tile)
{
    ivec2 first = max(tile - maskMargin, ivec2(0));
    ivec2 last = min(tile + maskMargin, maskTiles - 1);
    for (int y = first.y; y <= last.y; ++y)
        for (int x = first.x; x <= last.x; ++x)
            if (texelFetch(tileFlags, y * maskTiles.x + x).r != 0u)
                return true;
    return false;
}

void main()
{
    ivec2 tile = ivec2(gl_InstanceID % maskTiles.x, gl_InstanceID / maskTiles.x);
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1); // a strip: (0,0) (1,0) (0,1) (1,1)
    TexCoords = min((vec2(tile) + corner) * float(maskTileSize), maskSize) / maskSize;
    gl_Position = NearAMarkedTile(tile) ? vec4(TexCoords * 2.0 - 1.0, 0.0, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
