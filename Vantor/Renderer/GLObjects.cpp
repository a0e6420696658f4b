#include "Renderer/GLObjects.h"

#include <glad/gl.h>

namespace Vantor {

namespace {

// Names above the newest one handed out are looked at too, in case the driver hands out freed
// names again before new ones.
constexpr GLuint NamesBeyondTheNewest = 4096;

// The objects among the names up to a little beyond `newest` that `isObject` recognises.
int CountNames(GLuint newest, GLboolean (*isObject)(GLuint))
{
    int count = 0;
    for (GLuint name = 1; name <= newest + NamesBeyondTheNewest; ++name)
        count += isObject(name) == GL_TRUE;
    return count;
}

// Counts the objects of a kind whose names come from `generate`, by handing out one more name
// (which is no object until bound) and giving it back.
int CountGenerated(void (*generate)(GLsizei, GLuint*), void (*release)(GLsizei, const GLuint*),
                   GLboolean (*isObject)(GLuint))
{
    GLuint newest = 0;
    generate(1, &newest);
    release(1, &newest);
    return CountNames(newest, isObject);
}

} // namespace

GLObjectCounts CountGLObjects()
{
    GLObjectCounts counts;
    counts.Buffers = CountGenerated(glGenBuffers, glDeleteBuffers, glIsBuffer);
    counts.VertexArrays = CountGenerated(glGenVertexArrays, glDeleteVertexArrays, glIsVertexArray);
    counts.Textures = CountGenerated(glGenTextures, glDeleteTextures, glIsTexture);
    counts.Framebuffers = CountGenerated(glGenFramebuffers, glDeleteFramebuffers, glIsFramebuffer);
    counts.Renderbuffers = CountGenerated(glGenRenderbuffers, glDeleteRenderbuffers, glIsRenderbuffer);
    // Programs and shaders share their names.
    const GLuint program = glCreateProgram();
    glDeleteProgram(program);
    counts.Programs = CountNames(program, glIsProgram);
    counts.Shaders = CountNames(program, glIsShader);
    return counts;
}

} // namespace Vantor
