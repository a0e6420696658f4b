#version 430 core
// The bloom's glow: the blurred bright parts, stretched from half the window's size back over it
// by bilinear filtering, to be added onto the scene's colour. Alpha adds nothing.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D image;

void main()
{
    FragColor = vec4(texture(image, TexCoords).rgb, 0.0);
}
