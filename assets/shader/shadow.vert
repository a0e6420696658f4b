#version 430 core
// The drop shadow's disc: the full-screen quad's corners (-1 to 1 in x and y)
// laid flat in the model's x-z plane.
layout (location = 0) in vec3 aPos;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;

out vec2 Local;

void main()
{
    Local = aPos.xy;
    gl_Position = projection * view * model * vec4(aPos.x, 0.0, aPos.y, 1.0);
}
