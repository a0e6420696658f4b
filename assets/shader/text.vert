#version 430 core
// One glyph quad corner: position in screen pixels (xy) and texture coordinates (zw).
layout(location = 0) in vec4 vertex;

uniform mat4 projection;

out vec2 TexCoords;

void main()
{
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
    TexCoords = vertex.zw;
}
