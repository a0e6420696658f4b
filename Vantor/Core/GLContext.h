#pragma once

struct GLFWwindow;

namespace Vantor {

// Binds the OpenGL context of one GLFW window to the calling thread.
class GLContext {
public:
    explicit GLContext(GLFWwindow* windowHandle) : WindowHandle(windowHandle) {}

    // Makes the context current and loads the OpenGL entry points; false when they cannot be loaded.
    bool Init();
    void SwapBuffers();

private:
    GLFWwindow* WindowHandle;
};

} // namespace Vantor
