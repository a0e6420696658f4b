/*
 * Routes OpenGL debug messages of type error into the vector owned by the living GLDebugLog.
 */
#include "GLDebugLog.h"

#include <glad/gl.h>

static void GLAPIENTRY CollectError(GLenum, GLenum type, GLuint, GLenum, GLsizei length, const GLchar* message,
                                    const void* userParam)
{
    if (type != GL_DEBUG_TYPE_ERROR)
        return;
    auto* errors = static_cast<std::vector<std::string>*>(const_cast<void*>(userParam));
    errors->emplace_back(message, static_cast<size_t>(length));
}

GLDebugLog::GLDebugLog()
{
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the failing GL call, so the error is recorded
    // before that call returns.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(CollectError, &ErrorMessages);
}

GLDebugLog::~GLDebugLog()
{
    glDebugMessageCallback(nullptr, nullptr);
    glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
}
