#version 430 core
in vec2 TexCoords;

layout(location = 0) out vec4 FragColor;
layout(location = 1) out vec4 BrightColor;

uniform sampler2D text;   // glyph coverage in the red channel
uniform vec3 textColor;
uniform float opacity;    // of the whole text, 0 to 1

void main()
{
    FragColor = vec4(textColor, texture(text, TexCoords).r * opacity);
    // Only colours brighter than white feed the bloom.
    float luminance = dot(FragColor.rgb, vec3(0.2126, 0.7152, 0.0722));
    BrightColor = luminance > 1.0 ? FragColor : vec4(0.0, 0.0, 0.0, FragColor.a);
}
