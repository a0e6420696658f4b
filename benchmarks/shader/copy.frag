#version 430 core
// The cheapest full-window pass: one texture read, one write.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D image;

void main()
{
    FragColor = texture(image, TexCoords);
}
