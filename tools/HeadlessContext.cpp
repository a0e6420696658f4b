/*
 * Opens a hidden GLFW window for OpenGL work and closes it again; each failure on the way leaves
 * Window null, which is what Ok() reports.
 */
#include "HeadlessContext.h"

#include "Core/GLContext.h"
#include "Core/Log.h"

#include <GLFW/glfw3.h>

namespace AssetGen {

HeadlessContext::HeadlessContext()
{
    Vantor::Log::Init();   // the toolkit reports shader errors through the engine's logger
    if (!glfwInit())
        return;
    // Hints affect only windows created after them, and need a successful glfwInit first.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    Window = glfwCreateWindow(64, 64, "assets", nullptr, nullptr);
    if (Window == nullptr)
        return;
    if (!Vantor::GLContext(Window).Init()) {
        glfwDestroyWindow(Window);
        Window = nullptr;
    }
}

HeadlessContext::~HeadlessContext()
{
    if (Window != nullptr)
        glfwDestroyWindow(Window);
    // Runs even after a failed glfwInit, which GLFW permits.
    glfwTerminate();
}

} // namespace AssetGen
