#version 430 core
// Halves the scene's bright parts for the bloom. Drawn at half the size of
// its image, each fragment's texture coordinates fall where four texels meet,
// so bilinear filtering hands it their mean.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D image;

void main()
{
    FragColor = vec4(texture(image, TexCoords).rgb, 1.0);
}
