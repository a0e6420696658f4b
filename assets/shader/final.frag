#version 430 core
// Composite: the scene plus its blurred bright parts, exponential tone
// mapping under the exposure, then the display's gamma.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D scene;      // the window's size: read texel for pixel
uniform sampler2D bloomBlur;  // half the window's size: stretched back by bilinear filtering
uniform bool bloom;
uniform float exposure;

const float GAMMA = 2.2;

void main()
{
    vec3 hdr = texelFetch(scene, ivec2(gl_FragCoord.xy), 0).rgb;
    if (bloom)
        hdr += texture(bloomBlur, TexCoords).rgb;
    vec3 mapped = vec3(1.0) - exp(-hdr * exposure);
    FragColor = vec4(pow(mapped, vec3(1.0 / GAMMA)), 1.0);
}
