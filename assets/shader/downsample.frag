#version 430 core
// Halves the scene's bright parts for the bloom. Drawn at half the size of
// its image, each fragment's texture coordinates fall where four texels meet,
// so bilinear filtering hands it their mean.
//
// It also marks the window's tiles that hold bright parts, so that the blur
// and the glow need only work on them and their neighbours.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D image;

layout(std430, binding = 0) writeonly buffer TileFlags { uint tileFlags[]; };
uniform int maskTileSize; // pixels of the window
uniform vec2 maskSize;    // the window's pixels
uniform ivec2 maskTiles;  // columns and rows

void main()
{
    vec3 bright = texture(image, TexCoords).rgb;
    FragColor = vec4(bright, 1.0);
    if (bright != vec3(0.0)) {
        ivec2 tile = ivec2(TexCoords * maskSize) / maskTileSize;
        tileFlags[tile.y * maskTiles.x + tile.x] = 1u;
    }
}
