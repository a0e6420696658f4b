#version 430 core
// One direction of a separable Gaussian blur (sigma about 2.5 texels), nine
// taps folded into five texture reads through bilinear filtering.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D image;
uniform bool horizontal;

const float OFFSETS[3] = float[](0.0, 1.3846153846, 3.2307692308);
const float WEIGHTS[3] = float[](0.2270270270, 0.3162162162, 0.0702702703);

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec3 result = texture(image, TexCoords).rgb * WEIGHTS[0];
    for (int i = 1; i < 3; ++i) {
        result += texture(image, TexCoords + step * OFFSETS[i]).rgb * WEIGHTS[i];
        result += texture(image, TexCoords - step * OFFSETS[i]).rgb * WEIGHTS[i];
    }
    FragColor = vec4(result, 1.0);
}
