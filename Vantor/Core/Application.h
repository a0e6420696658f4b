#pragma once

#include "Core/Events/ApplicationEvent.h"
#include "Core/LayerStack.h"
#include "Core/Timestep.h"
#include "Core/Window.h"

#include <memory>
#include <stdexcept>

namespace Vantor {

// Thrown by the Application constructor when no window with a usable OpenGL
// context could be opened; the reason has already been logged.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one application of the process: owns the window and the layer stack and
// runs the frame loop.
class Application {
public:
    Application();
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs frames until Escape is held or the window is closed.
    void Run();

    // One frame with the given time step: update every layer bottom to top,
    // poll and present, then test Escape.
    void RunFrame(Timestep timestep);

    void OnEvent(Event& event);
    void PushLayer(std::unique_ptr<Layer> layer);

    bool IsRunning() const { return Running; }
    Window& GetWindow() { return *MainWindow; }
    static Application& Get() { return *Instance; }

private:
    bool OnWindowClose(WindowCloseEvent& event);
    bool OnWindowResize(WindowResizeEvent& event);

    std::unique_ptr<Window> MainWindow;
    bool Running = true;
    LayerStack Layers;
    float LastFrameTime = 0.0f;

    static Application* Instance;
};

} // namespace Vantor
