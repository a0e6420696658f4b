#version 430 core
layout(location = 0) in vec3 corner;        // quad corner, -0.5 to 0.5
layout(location = 1) in vec4 centreAndSize; // per particle
layout(location = 2) in vec4 color;         // per particle

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;

out vec2 UV;
out vec4 ParticleColor;

void main()
{
    // The sprite lies in the camera's plane: the view matrix's rows hold the
    // camera's right and up directions in world space.
    vec3 cameraRight = vec3(view[0][0], view[1][0], view[2][0]);
    vec3 cameraUp = vec3(view[0][1], view[1][1], view[2][1]);
    vec3 centre = vec3(model * vec4(centreAndSize.xyz, 1.0));
    float size = centreAndSize.w;
    vec3 position = centre + (cameraRight * corner.x + cameraUp * corner.y) * size;

    gl_Position = projection * view * vec4(position, 1.0);
    UV = corner.xy + vec2(0.5);
    ParticleColor = color;
}
