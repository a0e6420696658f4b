/*
 * Makes a window's OpenGL context current, loads the entry points and presents its frames.
 */
#include "Core/GLContext.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

namespace Vantor {

bool GLContext::Init()
{
    // Must come first: the loader needs a current context.
    glfwMakeContextCurrent(WindowHandle);
    return gladLoadGL(glfwGetProcAddress) != 0;
}

void GLContext::SwapBuffers()
{
    glfwSwapBuffers(WindowHandle);
}

} // namespace Vantor
