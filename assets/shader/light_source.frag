#version 430 core
// The light cubes: an unlit colour, far above 1, so they bloom.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

uniform vec3 lightColor;

void main()
{
    FragColor = vec4(lightColor, 1.0);
    float luminance = dot(lightColor, vec3(0.2126, 0.7152, 0.0722));
    BrightColor = luminance > 1.0 ? vec4(lightColor, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
