#version 430 core
// Composite: the scene plus its blurred bright parts, exponential tone
// mapping under the exposure, then the display's gamma of 2.2, then any
// dimming.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D scene;      // the window's size: read texel for pixel
uniform sampler2D bloomBlur;  // half the window's size: stretched back by bilinear filtering
uniform bool bloom;
uniform float exposure;
uniform float dim; // 0, or up to 1 (black) to darken the whole picture, as while paused

// t^(1 / 2.2) on 0..1 from three square roots, which cost a fraction of a
// general power: a fit in t^(1/2), t^(1/4), t^(1/8) and t that
// is never more than 0.21 of an 8-bit step from the exact curve.
vec3 Gamma(vec3 t)
{
    vec3 s1 = sqrt(t);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return 0.9399397190 * s1 + 0.1335572621 * s2 - 0.0222330982 * s3 - 0.0520656207 * t;
}

void main()
{
    vec3 hdr = texelFetch(scene, ivec2(gl_FragCoord.xy), 0).rgb;
    if (bloom)
        hdr += texture(bloomBlur, TexCoords).rgb;
    vec3 mapped = vec3(1.0) - exp(-hdr * exposure);
    FragColor = vec4(Gamma(mapped) * (1.0 - dim), 1.0);
}
