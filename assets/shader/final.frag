#version 430 core
// Composite: the scene, its glow already added, under exponential tone
// mapping and the exposure, then the display's gamma of 2.2, then any
// dimming.
out vec4 FragColor;

uniform sampler2D scene; // the window's size: read texel for pixel
uniform float exposure;
uniform float dim; // 0, or up to 1 (black) to darken the whole picture, as while paused

// t^(1 / 2.2) on 0..1 from two square roots, which cost a fraction of a
// general power: a fit in t^(1/2), t^(1/4), t and t^2 that is never more
// than a third of an 8-bit step from the exact curve.
vec3 Gamma(vec3 t)
{
    vec3 s1 = sqrt(t);
    vec3 s2 = sqrt(s1);
    return 1.0530736997 * s1 + 0.0586591367 * s2 + (0.0370057587 * t - 0.1477956763) * t;
}

void main()
{
    vec3 hdr = texelFetch(scene, ivec2(gl_FragCoord.xy), 0).rgb;
    // exp(-x) as exp2 of x times -log2(e), folded into the exposure once per fragment.
    vec3 mapped = vec3(1.0) - exp2(hdr * (-1.4426950409 * exposure));
    FragColor = vec4(Gamma(mapped) * (1.0 - dim), 1.0);
}
