/*
 * Builds a fresh application for each test and offers a polling loop that waits for window events
 * to take effect.
 */
#include "TestApplication.h"

#include "Core/Input.h"
#include "Core/Log.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <thread>

void ApplicationTest::SetUp()
{
    Vantor::Log::Init();
    Application = std::make_unique<Vantor::Application>();
}

void ApplicationTest::TearDown()
{
    Application.reset();
}

bool PollWindowUntil(const std::function<bool()>& done, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        glfwPollEvents();
        Vantor::Input::Sample();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check after the deadline, so with zero seconds nothing is polled but the condition
    // is still asked.
    return done();
}
