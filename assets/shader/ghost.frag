#version 430 core
// The ghost of the best climb: the robot's shape as a pale glass, clearer where it faces the eye
// and denser at its edges, so it reads as a second robot without hiding what lies behind it. It
// never glows: the bright output stays black.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in VS_OUT {
    vec3 WorldPos;
    vec2 TexCoords;
    mat3 TBN;
} fs_in;

uniform vec3 camPos;
uniform vec3 tint;

void main()
{
    vec3 N = normalize(fs_in.TBN[2]);
    vec3 V = normalize(camPos - fs_in.WorldPos);
    float facing = abs(dot(N, V));
    float rim = pow(1.0 - facing, 2.0);
    vec3 color = tint * (0.45 + 0.55 * facing) + vec3(rim * 0.6);
    FragColor = vec4(color, mix(0.3, 0.75, rim));
    BrightColor = vec4(0.0, 0.0, 0.0, 0.0);
}
