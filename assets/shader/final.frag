#version 430 core
// Composite: the scene plus its blurred bright parts, exponential tone
// mapping under the exposure, then the display's gamma, then any dimming.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform bool bloom;
uniform float exposure;
uniform float dim; // 0, or up to 1 (black) to darken the whole picture, as while paused

const float GAMMA = 2.2;

void main()
{
    vec3 hdr = texture(scene, TexCoords).rgb;
    if (bloom)
        hdr += texture(bloomBlur, TexCoords).rgb;
    vec3 mapped = vec3(1.0) - exp(-hdr * exposure);
    FragColor = vec4(pow(mapped, vec3(1.0 / GAMMA)) * (1.0 - dim), 1.0);
}
