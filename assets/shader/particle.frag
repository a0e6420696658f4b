#version 430 core
in vec2 UV;
in vec4 ParticleColor;

layout(location = 0) out vec4 FragColor;
layout(location = 1) out vec4 BrightColor;

uniform sampler2D myTextureSampler;

void main()
{
    FragColor = texture(myTextureSampler, UV) * ParticleColor;
    // Only colours brighter than white feed the bloom.
    float luminance = dot(FragColor.rgb, vec3(0.2126, 0.7152, 0.0722));
    BrightColor = luminance > 1.0 ? FragColor : vec4(0.0, 0.0, 0.0, FragColor.a);
}
