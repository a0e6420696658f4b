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
    glm::uvec2 SelectFullscreenMode(uint32_t width, uint32_t height) override;
    glm::uvec2 GetScreenSize() const override;
    std::vector<glm::uvec2> GetScreenModes() const override;

    void SetEventCallback(const EventCallbackFn& callback) override { Data.EventCallback = callback; }
    void SetVSync(bool enabled) override;
    bool IsVSync() const override { return Data.VSync; }
    void SetRefreshRate(int hertz) override;

    std::pair<double, double> GetCursorPosition() const override;
    void SetCursorCaptured(bool captured) override;
    glm::vec2 GetPointerPosition() const override;

    void* GetNativeWindow() const override { return NativeWindow; }

private:
    // Keeps the reported cursor continuous. When the window changes size,
    // mode, focus or cursor mode, the window system may move the cursor (to the
    // new centre, or to the nearest point inside), and that arrives a poll or
    // two later as ordinary cursor motion. The first cursor report within a
    // few polls of such a change is taken as that jump and folded into an
    // offset instead of being passed on as motion.
    struct CursorTrack {
        static constexpr int SettlePolls = 3;

        double RawX = 0.0; // the last position GLFW reported
        double RawY = 0.0;
        double OffsetX = 0.0; // jumps taken out so far
        double OffsetY = 0.0;
        int JumpExpectedPolls = 0; // polls left in which a report is taken as a jump
    };

    // What the GLFW callbacks work on; registered as the window's user pointer,
    // so it stays at one address for the window's whole life.
    struct WindowData {
        std::string Title;
        uint32_t Width = 0;
        uint32_t Height = 0;
        bool VSync = false;
        EventCallbackFn EventCallback;
        CursorTrack Cursor;
    };

    static WindowData& DataOf(GLFWwindow* window);
    static void ExpectCursorJump(CursorTrack& cursor);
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
    int RefreshRate = -1; // GLFW_DONT_CARE until set
    glm::uvec2 FullscreenSize{0}; // (0, 0): the monitor's current mode
};

} // namespace Vantor
