#include "Core/Application.h"

#include "Core/Events/GamepadEvent.h"
#include "Core/Input.h"
#include "Core/Log.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

namespace Vantor {

Application* Application::Instance = nullptr;

Application::Application(const WindowProps& props)
{
    Instance = this;
    MainWindow = Window::Create(props);
    if (!MainWindow) {
        Instance = nullptr;
        throw StartupError("no window with an OpenGL 4.3 core context");
    }
    MainWindow->SetEventCallback([this](Event& event) { OnEvent(event); });
    Audio = AudioDevice::Open();
    Input::Sample();
    LastGamepad = Input::GetGamepad();
}

Application::~Application()
{
    if (Instance == this)
        Instance = nullptr;
}

void Application::Run()
{
    while (Running) {
        // The clock is read and differenced in double precision: a float
        // reading loses milliseconds after a few hours.
        const double time = glfwGetTime();
        const Timestep frameTime = static_cast<float>(time - LastFrameTime);
        LastFrameTime = time;
        RunFrame(frameTime);
    }
}

void Application::RunFrame(Timestep frameTime)
{
    const int steps = Clock.Advance(frameTime);
    for (int step = 0; step < steps; ++step) {
        Input::BeginStep();
        for (auto& layer : Layers)
            layer->OnFixedUpdate(FrameClock::Step);
    }
    for (auto& layer : Layers)
        layer->OnUpdate(frameTime);

    MainWindow->OnUpdate();
    Input::Sample();
    SendGamepadEvents();

    if (Input::IsKeyPressed(GLFW_KEY_ESCAPE))
        Running = false;
}

void Application::SetPaused(bool paused)
{
    Clock.SetPaused(paused);
    Audio->SetPaused(paused);
}

// A pad's buttons are polled, not reported: a press is a change between two samples.
void Application::SendGamepadEvents()
{
    const GamepadState pad = Input::GetGamepad();
    for (int button = 0; button < GamepadState::ButtonCount; ++button) {
        if (pad.Button(button) == LastGamepad.Button(button))
            continue;
        if (pad.Button(button)) {
            GamepadButtonPressedEvent event(button);
            OnEvent(event);
        } else {
            GamepadButtonReleasedEvent event(button);
            OnEvent(event);
        }
    }
    LastGamepad = pad;
}

void Application::OnEvent(Event& event)
{
    EventDispatcher dispatcher(event);
    dispatcher.Dispatch<WindowCloseEvent>([this](WindowCloseEvent& e) { return OnWindowClose(e); });
    dispatcher.Dispatch<WindowResizeEvent>([this](WindowResizeEvent& e) { return OnWindowResize(e); });
    dispatcher.Dispatch<KeyPressedEvent>([this](KeyPressedEvent& e) { return OnKeyPressed(e); });

    // The handled test follows the call, so the top layer sees every event.
    for (auto layer = Layers.rbegin(); layer != Layers.rend(); ++layer) {
        (*layer)->OnEvent(event);
        if (event.Handled)
            break;
    }
}

void Application::PushLayer(std::unique_ptr<Layer> layer)
{
    Layers.PushLayer(std::move(layer));
}

bool Application::OnWindowClose(WindowCloseEvent&)
{
    Running = false;
    return true;
}

bool Application::OnWindowResize(WindowResizeEvent&)
{
    glViewport(0, 0, static_cast<GLsizei>(MainWindow->GetWidth()), static_cast<GLsizei>(MainWindow->GetHeight()));
    return false;
}

// Escape quits the moment it is pressed, so a tap shorter than a frame counts.
// The layers still see the key.
bool Application::OnKeyPressed(KeyPressedEvent& event)
{
    if (event.GetKeyCode() == GLFW_KEY_ESCAPE)
        Running = false;
    return false;
}

} // namespace Vantor
