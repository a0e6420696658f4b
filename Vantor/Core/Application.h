#pragma once

#include "Audio/AudioDevice.h"
#include "Core/Events/ApplicationEvent.h"
#include "Core/Events/KeyEvent.h"
#include "Core/FrameClock.h"
#include "Core/Gamepad.h"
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

// The one application of the process: owns the window, the sound output and
// the layer stack and runs the frame loop. Its frame clock is the game's one
// keeper of time: each frame runs as many fixed simulation steps as the wall
// time since the last frame needs, then updates and draws once.
class Application {
public:
    explicit Application(const WindowProps& props = WindowProps());
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs frames until Escape is pressed or the window is closed.
    void Run();

    // One frame that took `frameTime` of wall time: the simulation steps it
    // needs (per step the input's BeginStep, then each layer's OnFixedUpdate,
    // bottom to top), every layer's OnUpdate with the frame time, poll and
    // present, sample the input and send the gamepad's button changes as
    // events, then test Escape.
    void RunFrame(Timestep frameTime);

    // Paused, frames go on (layers update and draw, events arrive) but no
    // simulation step runs and every sound holds; resumed, both go on from
    // where they stood.
    void SetPaused(bool paused);
    bool IsPaused() const { return Clock.IsPaused(); }

    // Ends the frame loop after this frame, as Escape does.
    void Quit() { Running = false; }

    void OnEvent(Event& event);
    void PushLayer(std::unique_ptr<Layer> layer);

    bool IsRunning() const { return Running; }
    Window& GetWindow() { return *MainWindow; }
    AudioDevice& GetAudio() { return *Audio; }
    const FrameClock& GetFrameClock() const { return Clock; }
    static Application& Get() { return *Instance; }

private:
    bool OnWindowClose(WindowCloseEvent& event);
    bool OnWindowResize(WindowResizeEvent& event);
    bool OnKeyPressed(KeyPressedEvent& event);
    void SendGamepadEvents();

    std::unique_ptr<Window> MainWindow;
    // Declared before the layers, so they release their sounds before it goes.
    std::unique_ptr<AudioDevice> Audio;
    bool Running = true;
    LayerStack Layers;
    FrameClock Clock;
    double LastFrameTime = 0.0; // seconds on the window library's clock
    GamepadState LastGamepad;   // as of the previous sample

    static Application* Instance;
};

} // namespace Vantor
