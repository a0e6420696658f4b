/*
 * Opens a GLFW window with an OpenGL context and turns what GLFW reports into engine events. Init
 * sets up GLFW, the window, the context and the callbacks in that order; after that, each OnUpdate
 * polls, which runs the callbacks, and then swaps the buffers. The callbacks have no `this`: they
 * reach the shared WindowData through the window's user pointer, update it and hand an event to
 * the stored handler. Calls that may make the cursor jump arm a countdown in the same data, which
 * the cursor callback uses to keep reported positions continuous.
 */
#include "Core/WindowsWindow.h"

#include "Core/Events/ApplicationEvent.h"
#include "Core/Events/KeyEvent.h"
#include "Core/Events/MouseEvent.h"
#include "Core/Log.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>

namespace Vantor {

// GLFW is initialised once per process and never terminated.
static bool GLFWInitialized = false;

static void GLFWErrorCallback(int error, const char* description)
{
    Log::GetCoreLogger()->error("GLFW Error ({0}): {1}", error, description);
}

std::unique_ptr<Window> Window::Create(const WindowProps& props)
{
    auto window = std::make_unique<WindowsWindow>();
    // When Init fails, the half-made window is destroyed on return, and its destructor closes the
    // GLFW window if one was already created.
    if (!window->Init(props))
        return nullptr;
    return window;
}

WindowsWindow::WindowsWindow() = default;

WindowsWindow::~WindowsWindow()
{
    Shutdown();
}

bool WindowsWindow::Init(const WindowProps& props)
{
    Data.Title = props.Title;
    Data.Height = props.Height;
    Data.Width = props.Width;

    Log::GetCoreLogger()->info("Creating window {0} ({1}, {2})", props.Title, props.Width, props.Height);

    if (!GLFWInitialized) {
        // Registered before glfwInit so that a failing initialisation is reported too.
        glfwSetErrorCallback(GLFWErrorCallback);
        if (!glfwInit()) {
            Log::GetCoreLogger()->error("Could not initialise GLFW; no window can be opened");
            return false;
        }
        // Set only after success, so a later Create tries again when initialisation failed.
        GLFWInitialized = true;
    }

    // Hints apply to windows created after them, so they must precede glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, props.Samples);

    NativeWindow = glfwCreateWindow(static_cast<int>(props.Width), static_cast<int>(props.Height),
                                    Data.Title.c_str(), nullptr, nullptr);
    if (!NativeWindow) {
        Log::GetCoreLogger()->error("Could not create a window with an OpenGL 4.3 core context");
        return false;
    }

    Context = std::make_unique<GLContext>(NativeWindow);
    if (!Context->Init()) {
        Log::GetCoreLogger()->error("Could not load the OpenGL 4.3 entry points");
        return false;
    }

    glfwSetInputMode(NativeWindow, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    // A key or button pressed and released between two polls still reads as
    // pressed once, so the input's snapshot of the frame sees quick taps.
    glfwSetInputMode(NativeWindow, GLFW_STICKY_KEYS, GLFW_TRUE);
    glfwSetInputMode(NativeWindow, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
    // Capturing the cursor moves GLFW's virtual cursor once, at the next poll.
    // Let that happen now, while no callback listens, so the first cursor
    // reading a layer takes is not followed by a jump it would take for motion.
    glfwPollEvents();
    // Gives the tracker a real starting position. A first jump measured from (0, 0) would put a
    // false amount into the offset.
    glfwGetCursorPos(NativeWindow, &Data.Cursor.RawX, &Data.Cursor.RawY);
    // Must come before RegisterCallbacks, since every callback reads its data through this
    // pointer.
    glfwSetWindowUserPointer(NativeWindow, &Data);
    // The swap interval belongs to the current context, so this has to follow the context's
    // set-up.
    SetVSync(true);
    RegisterCallbacks();
    return true;
}

WindowsWindow::WindowData& WindowsWindow::DataOf(GLFWwindow* window)
{
    return *static_cast<WindowData*>(glfwGetWindowUserPointer(window));
}

// A handler must be set before the first OnUpdate: calling an empty std::function throws. The
// event lives on the callback's stack, so handlers must not keep a reference to it after they
// return.
void WindowsWindow::Send(GLFWwindow* window, Event& event)
{
    DataOf(window).EventCallback(event);
}

void WindowsWindow::RegisterCallbacks()
{
    glfwSetWindowSizeCallback(NativeWindow, [](GLFWwindow* window, int width, int height) {
        WindowData& data = DataOf(window);
        // Stored before dispatch, so handlers asking the window see the new size.
        data.Width = static_cast<uint32_t>(width);
        data.Height = static_cast<uint32_t>(height);
        ExpectCursorJump(data.Cursor);
        WindowResizeEvent event(data.Width, data.Height);
        Send(window, event);
    });

    glfwSetWindowFocusCallback(NativeWindow, [](GLFWwindow* window, int focused) {
        ExpectCursorJump(DataOf(window).Cursor);
        if (focused) {
            WindowFocusEvent event;
            Send(window, event);
        } else {
            WindowLostFocusEvent event;
            Send(window, event);
        }
    });
    // Cursor positions are relative to the client area, so moving the window can change them
    // without any mouse motion. No event is sent for the move.
    glfwSetWindowPosCallback(NativeWindow, [](GLFWwindow* window, int, int) { ExpectCursorJump(DataOf(window).Cursor); });

    glfwSetWindowCloseCallback(NativeWindow, [](GLFWwindow* window) {
        WindowCloseEvent event;
        Send(window, event);
    });

    glfwSetKeyCallback(NativeWindow, [](GLFWwindow* window, int key, int, int action, int) {
        switch (action) {
        case GLFW_PRESS: {
            KeyPressedEvent event(key, 0);
            Send(window, event);
            break;
        }
        case GLFW_RELEASE: {
            KeyReleasedEvent event(key);
            Send(window, event);
            break;
        }
        case GLFW_REPEAT: {
            // The second argument tells a held key's automatic repeat (1) from the first press
            // (0).
            KeyPressedEvent event(key, 1);
            Send(window, event);
            break;
        }
        default:
            break;
        }
    });

    // Delivers Unicode characters after keyboard layout and modifiers are applied, unlike the key
    // callback, which reports key codes.
    glfwSetCharCallback(NativeWindow, [](GLFWwindow* window, unsigned int codePoint) {
        KeyTypedEvent event(static_cast<int>(codePoint));
        Send(window, event);
    });

    glfwSetMouseButtonCallback(NativeWindow, [](GLFWwindow* window, int button, int action, int) {
        if (action == GLFW_PRESS) {
            MouseButtonPressedEvent event(button);
            Send(window, event);
        } else if (action == GLFW_RELEASE) {
            MouseButtonReleasedEvent event(button);
            Send(window, event);
        }
    });

    glfwSetScrollCallback(NativeWindow, [](GLFWwindow* window, double xOffset, double yOffset) {
        MouseScrolledEvent event(static_cast<float>(xOffset), static_cast<float>(yOffset));
        Send(window, event);
    });

    glfwSetCursorPosCallback(NativeWindow, [](GLFWwindow* window, double x, double y) {
        CursorTrack& cursor = DataOf(window).Cursor;
        if (cursor.JumpExpectedPolls > 0) {
            // With RawX 400, OffsetX 0 and a jump to 640, the offset becomes 240 and the event
            // still says 400. A following move to 650 is reported as 410.
            cursor.OffsetX += x - cursor.RawX;
            cursor.OffsetY += y - cursor.RawY;
            // One report uses up the expectation, so the next is passed on as real motion.
            cursor.JumpExpectedPolls = 0;
        }
        cursor.RawX = x;
        cursor.RawY = y;
        MouseMovedEvent event(static_cast<float>(x - cursor.OffsetX), static_cast<float>(y - cursor.OffsetY));
        Send(window, event);
    });
}

void WindowsWindow::Shutdown()
{
    // The window is null when Init failed before creating one.
    if (NativeWindow) {
        glfwDestroyWindow(NativeWindow);
        NativeWindow = nullptr;
    }
}

void WindowsWindow::OnUpdate()
{
    // A change's jump arrives within a few polls or not at all.
    if (Data.Cursor.JumpExpectedPolls > 0)
        --Data.Cursor.JumpExpectedPolls;
    glfwPollEvents();
    Context->SwapBuffers();
}

void WindowsWindow::ExpectCursorJump(CursorTrack& cursor)
{
    // OnUpdate counts down before it polls, so 3 set between two updates covers the next two
    // polls, with 2 and then 1 left. Another change restarts the count.
    cursor.JumpExpectedPolls = CursorTrack::SettlePolls;
}

std::pair<double, double> WindowsWindow::GetCursorPosition() const
{
    // Subtracts the same offset as the mouse-moved event, so polling and events agree.
    return {Data.Cursor.RawX - Data.Cursor.OffsetX, Data.Cursor.RawY - Data.Cursor.OffsetY};
}

void WindowsWindow::SetCursorCaptured(bool captured)
{
    // Releasing puts the pointer back where it was captured, in window
    // coordinates instead of the unbounded ones; that jump is no motion.
    ExpectCursorJump(Data.Cursor);
    glfwSetInputMode(NativeWindow, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
}

glm::vec2 WindowsWindow::GetPointerPosition() const
{
    double x = 0.0;
    double y = 0.0;
    // Read straight from GLFW without the jump offset, because the tracked position drifts away
    // from where the pointer is on screen once jumps have been taken out.
    glfwGetCursorPos(NativeWindow, &x, &y);
    return {x, y};
}

void WindowsWindow::SetSize(int width, int height)
{
    ExpectCursorJump(Data.Cursor);
    glfwSetWindowSize(NativeWindow, width, height);
}

void WindowsWindow::SetFullscreen(bool fullscreen)
{
    // Besides saving work, this protects the stored windowed position and size: entering
    // fullscreen twice would overwrite them with the fullscreen ones. It also means that a mode or
    // rate chosen while fullscreen is applied only at the next entry.
    if (fullscreen == IsFullscreen())
        return;

    ExpectCursorJump(Data.Cursor);
    if (fullscreen) {
        glfwGetWindowPos(NativeWindow, &WindowedX, &WindowedY);
        glfwGetWindowSize(NativeWindow, &WindowedWidth, &WindowedHeight);
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        if (!mode)
            return; // GLFW has already reported why through the error callback.
        const int width = FullscreenSize.x ? static_cast<int>(FullscreenSize.x) : mode->width;
        const int height = FullscreenSize.y ? static_cast<int>(FullscreenSize.y) : mode->height;
        // GLFW picks the monitor's mode nearest to the rate asked for; a rate of
        // 0 would pick its slowest.
        glfwSetWindowMonitor(NativeWindow, monitor, 0, 0, width, height, RefreshRate);
    } else {
        // A null monitor makes it a window again, at the place and size saved on entering
        // fullscreen.
        glfwSetWindowMonitor(NativeWindow, nullptr, WindowedX, WindowedY, WindowedWidth, WindowedHeight,
                             GLFW_DONT_CARE);
    }
}

bool WindowsWindow::IsFullscreen() const
{
    return glfwGetWindowMonitor(NativeWindow) != nullptr;
}

glm::uvec2 WindowsWindow::SelectFullscreenMode(uint32_t width, uint32_t height)
{
    // Cleared first, so a size that isn't offered also drops the earlier choice. After 1920x1080
    // was found, asking for a missing 1000x700 leaves (0, 0) stored and returns the monitor's
    // current size, which SetFullscreen will then use.
    FullscreenSize = glm::uvec2(0);
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor)
        return FullscreenSize;
    int count = 0;
    const GLFWvidmode* modes = glfwGetVideoModes(monitor, &count);
    for (int i = 0; i < count; ++i) {
        if (static_cast<uint32_t>(modes[i].width) == width && static_cast<uint32_t>(modes[i].height) == height) {
            FullscreenSize = glm::uvec2(width, height);
            return FullscreenSize;
        }
    }
    const GLFWvidmode* current = glfwGetVideoMode(monitor);
    return current ? glm::uvec2(current->width, current->height) : glm::uvec2(0);
}

glm::uvec2 WindowsWindow::GetScreenSize() const
{
    glm::uvec2 largest(0);
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        // Compares areas, in 64 bits so the product can't overflow: 3840x2160 (8294400) beats
        // 2560x1440 (3686400). Of equal areas the first stays.
        if (mode && static_cast<uint64_t>(mode->width) * mode->height > static_cast<uint64_t>(largest.x) * largest.y)
            largest = glm::uvec2(mode->width, mode->height);
    }
    return largest;
}

std::vector<glm::uvec2> WindowsWindow::GetScreenModes() const
{
    std::vector<glm::uvec2> sizes;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    int count = 0;
    // Without a monitor `count` stays 0, so the null `modes` is never read.
    const GLFWvidmode* modes = monitor ? glfwGetVideoModes(monitor, &count) : nullptr;
    for (int i = 0; i < count; ++i)
        sizes.emplace_back(modes[i].width, modes[i].height);
    // Modes differ by rate and colour depth too; a size counts once.
    std::sort(sizes.begin(), sizes.end(), [](const glm::uvec2& a, const glm::uvec2& b) {
        // Width decides first, then height: 1280x720, 1280x1024, 1920x1080. Equal sizes end up
        // side by side, which std::unique needs to drop the repeats.
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

void WindowsWindow::SetVSync(bool enabled)
{
    glfwSwapInterval(enabled ? 1 : 0);
    // Records what was asked for; the driver may still override it.
    Data.VSync = enabled;
}

void WindowsWindow::SetRefreshRate(int hertz)
{
    // Zero and negative rates become GLFW_DONT_CARE, so SetFullscreen leaves the rate to GLFW.
    RefreshRate = hertz > 0 ? hertz : GLFW_DONT_CARE;
    glfwWindowHint(GLFW_REFRESH_RATE, hertz);
    Log::GetClientLogger()->warn("Set Refresh rate to {0}", hertz);
}

} // namespace Vantor
