#version 430 core
// Imported models: world position, texture coordinates and the tangent frame
// that takes normal-map vectors into world space.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;
layout (location = 3) in vec3 aTangent;
layout (location = 4) in vec3 aBitangent;

out VS_OUT {
    vec3 WorldPos;
    vec2 TexCoords;
    mat3 TBN;
} vs_out;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;

// Any unit vector perpendicular to n, for faces whose texture coordinates
// give no usable tangent.
vec3 AnyPerpendicular(vec3 n)
{
    vec3 axis = abs(n.x) < 0.9 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0);
    return normalize(cross(axis, n));
}

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    mat3 normalMatrix = transpose(inverse(mat3(model)));
    vec3 N = normalize(normalMatrix * aNormal);

    // Gram-Schmidt the tangent against the normal; the bitangent keeps the
    // handedness the texture layout gives it, so mirrored faces stay right.
    vec3 T = mat3(model) * aTangent;
    T -= dot(T, N) * N;
    T = dot(T, T) > 1e-10 ? normalize(T) : AnyPerpendicular(N);
    vec3 B = cross(N, T);
    if (dot(B, mat3(model) * aBitangent) < 0.0)
        B = -B;

    vs_out.WorldPos = world.xyz;
    vs_out.TexCoords = aTexCoords;
    vs_out.TBN = mat3(T, B, N);
    gl_Position = projection * view * world;
}
