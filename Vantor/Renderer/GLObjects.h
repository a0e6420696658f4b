#pragma once

namespace Vantor {

// How many OpenGL objects of each kind the current context holds, so a long run can show that it
// releases what it makes. Counting walks every name the driver has handed out, so it is meant for
// checks now and then, not for every frame.
struct GLObjectCounts {
    int Buffers = 0;
    int VertexArrays = 0;
    int Textures = 0;
    int Framebuffers = 0;
    int Renderbuffers = 0;
    int Programs = 0;
    int Shaders = 0;

    int Total() const { return Buffers + VertexArrays + Textures + Framebuffers + Renderbuffers + Programs + Shaders; }
    bool operator==(const GLObjectCounts&) const = default;
};

GLObjectCounts CountGLObjects();

} // namespace Vantor
