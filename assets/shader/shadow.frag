#version 430 core
// A dark disc, solid in its middle and fading to nothing at its rim. It only
// darkens what lies under it, the bright parts included.
in vec2 Local;

layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

uniform float strength; // darkness at the centre, 0 to 1

void main()
{
    float alpha = strength * (1.0 - smoothstep(0.3, 1.0, length(Local)));
    FragColor = vec4(0.0, 0.0, 0.0, alpha);
    BrightColor = vec4(0.0, 0.0, 0.0, alpha);
}
