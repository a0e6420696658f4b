#pragma once

#include "Core/Events/Event.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantor {

struct WindowProps {
    std::string Title = "Vantor Engine";
    uint32_t Width = 1280;
    uint32_t Height = 768;
    // Samples per pixel of the window's own framebuffer; 0 for none, for an application that
    // renders into framebuffers of its own and only copies the result to the window.
    int Samples = 4;
};

// The one desktop window with its OpenGL 4.3 core context.
class Window {
public:
    using EventCallbackFn = std::function<void(Event&)>;

    virtual ~Window() = default;

    // Polls the window system (delivering every pending event) and presents the frame.
    virtual void OnUpdate() = 0;

    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;

    // Asks for a new client size; the stored size follows when the window system reports it.
    virtual void SetSize(int width, int height) = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    // Chooses the video mode that fullscreen puts the primary monitor in and returns its size:
    // width x height when the monitor offers a mode of that size, else its current mode (which
    // is also what fullscreen uses until a mode is chosen).
    virtual glm::uvec2 SelectFullscreenMode(uint32_t width, uint32_t height) = 0;
    // The current mode of the largest monitor: the most a window can show. (0, 0) without a monitor.
    virtual glm::uvec2 GetScreenSize() const = 0;
    // The sizes of the primary monitor's video modes, each once, smallest first; none without a monitor.
    virtual std::vector<glm::uvec2> GetScreenModes() const = 0;

    virtual void SetEventCallback(const EventCallbackFn& callback) = 0;
    virtual void SetVSync(bool enabled) = 0;
    virtual bool IsVSync() const = 0;
    // The rate asked for when the window goes fullscreen (the nearest mode
    // the monitor has), and a hint for windows created afterwards.
    virtual void SetRefreshRate(int hertz) = 0;

    // The cursor in client-area coordinates. It moves only with the mouse: the
    // jump the window system makes when the window is created, resized,
    // switched to fullscreen or refocused is taken out.
    virtual std::pair<double, double> GetCursorPosition() const = 0;
    // Captured (as the window opens): hidden and held in the window, moving
    // without bounds. Released: the desktop's ordinary pointer. The change of
    // mode moves no cursor position a layer reads.
    virtual void SetCursorCaptured(bool captured) = 0;
    // Where the pointer is over the client area now, in pixels from its top-left corner, as the
    // window system has it: for pointing at what is drawn while the cursor is released.
    virtual glm::vec2 GetPointerPosition() const = 0;

    virtual void* GetNativeWindow() const = 0;

    // Opens the window and makes its context current. Returns null, after
    // logging why, when no window with a 4.3 core context can be had.
    static std::unique_ptr<Window> Create(const WindowProps& props = WindowProps());
};

} // namespace Vantor
