#include "Core/WindowsInput.h"

#include "Core/Application.h"

#include <GLFW/glfw3.h>

namespace Vantor {

// Lives for the whole process; the application's window is fetched afresh on every poll.
static WindowsInput DefaultInput;
Input* Input::Instance = &DefaultInput;

static GLFWwindow* ApplicationWindow()
{
    return static_cast<GLFWwindow*>(Application::Get().GetWindow().GetNativeWindow());
}

bool WindowsInput::IsKeyPressedImpl(int keyCode)
{
    const int state = glfwGetKey(ApplicationWindow(), keyCode);
    return state == GLFW_PRESS || state == GLFW_REPEAT;
}

bool WindowsInput::IsMouseButtonPressedImpl(int button)
{
    return glfwGetMouseButton(ApplicationWindow(), button) == GLFW_PRESS;
}

std::pair<float, float> WindowsInput::GetMousePositionImpl()
{
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(ApplicationWindow(), &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

float WindowsInput::GetMouseXImpl()
{
    return GetMousePositionImpl().first;
}

float WindowsInput::GetMouseYImpl()
{
    return GetMousePositionImpl().second;
}

} // namespace Vantor
