#pragma once

#include "Core/GLContext.h"
#include "Core/Window.h"

#include <memory>

struct GLFWwindow;

namespace Vantor {

// The window over GLFW. Every GLFW callback becomes one engine event.
class WindowsWindow final : public Window {
public:
    WindowsWindow();
    ~WindowsWindow() override;

    WindowsWindow(const WindowsWindow&) = delete;
    WindowsWindow& operator=(const WindowsWindow&) = delete;

    // Opens the window; false (after logging why) when that is impossible.
    bool Init(const WindowProps& props);

    void OnUpdate() override;

    uint32_t GetWidth() const override { return Data.Width; }
    uint32_t GetHeight() const override { return Data.Height; }

    void SetSize(int width, int height) override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;

    void SetEventCallback(const EventCallbackFn& callback) override { Data.EventCallback = callback; }
    void SetVSync(bool enabled) override;
    bool IsVSync() const override { return Data.VSync; }
    void SetRefreshRate(int hertz) override;

    void* GetNativeWindow() const override { return NativeWindow; }

private:
    // What the GLFW callbacks work on; registered as the window's user pointer,
    // so it stays at one address for the window's whole life.
    struct WindowData {
        std::string Title;
        uint32_t Width = 0;
        uint32_t Height = 0;
        bool VSync = false;
        EventCallbackFn EventCallback;
    };

    static WindowData& DataOf(GLFWwindow* window);
    static void Send(GLFWwindow* window, Event& event);

    void RegisterCallbacks();
    void Shutdown();

    GLFWwindow* NativeWindow = nullptr;
    std::unique_ptr<GLContext> Context;
    WindowData Data;
    int WindowedX = 0;
    int WindowedY = 0;
    int WindowedWidth = 0;
    int WindowedHeight = 0;
};

} // namespace Vantor
