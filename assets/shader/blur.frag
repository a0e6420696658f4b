#version 430 core
// One direction of the bloom's separable Gaussian blur, run on the bright parts at half the
// window's resolution: thirteen taps (sigma 1.82 texels) folded into seven texture reads through
// bilinear filtering. The width is chosen so that halving (a 2 x 2 mean), this blur in both
// directions and the bilinear stretch back over the window together spread a bright pixel as far
// as ten full-resolution passes of a nine-tap binomial blur did: a variance of 14.27 pixels
// squared in each direction (0.25 + 4 x 3.32 + 0.75).
//
// Drawn over the tiles with bright parts and their neighbours (tiles.vert): a bright texel spreads
// no further than that.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D image;
uniform bool horizontal;

const float OFFSETS[4] = float[](0.0, 1.3888524407, 3.2582680708, 5.1600520111);
const float WEIGHTS[4] = float[](0.2190945467, 0.3083413258, 0.0760853138, 0.0060260871);

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec3 result = texture(image, TexCoords).rgb * WEIGHTS[0];
    for (int i = 1; i < 4; ++i) {
        result += texture(image, TexCoords + step * OFFSETS[i]).rgb * WEIGHTS[i];
        result += texture(image, TexCoords - step * OFFSETS[i]).rgb * WEIGHTS[i];
    }
    FragColor = vec4(result, 1.0);
}
