#include "StartupProbe.h"

#include "Game.h"

#include "Core/Log.h"
#include "Core/Window.h"

#include <glad/gl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* ReportTag = "startup-probe:";
constexpr float FrameStep = 1.0f / 60.0f;

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void Report(long long ready, long long presented)
{
    std::printf("%s %lld %lld\n", ReportTag, ready, presented);
    std::fflush(stdout);
}

// Starts one child and returns its two reported times as seconds after the start, or false when
// it reported nothing.
bool RunChild(const std::string& program, const char* kind, double& ready, double& presented)
{
    const std::string command = "exec '" + program + "' --startup-probe=" + kind;
    const long long started = Now();
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    bool reported = false;
    char line[512];
    while (std::fgets(line, sizeof line, child)) {
        long long readyAt = 0;
        long long presentedAt = 0;
        const char* tag = std::strstr(line, ReportTag);
        if (tag && std::sscanf(tag + std::strlen(ReportTag), "%lld %lld", &readyAt, &presentedAt) == 2) {
            ready = static_cast<double>(readyAt - started) * 1e-9;
            presented = static_cast<double>(presentedAt - started) * 1e-9;
            reported = true;
        }
    }
    return pclose(child) == 0 && reported;
}

} // namespace

StartupTimes MeasureStartup(const std::string& program, int runs)
{
    StartupTimes times;
    for (int run = 0; run < runs; ++run) {
        double ready = 0.0;
        double presented = 0.0;
        if (RunChild(program, "window", ready, presented))
            times.BareWindow.Add(presented);
        if (RunChild(program, "game", ready, presented)) {
            times.GameReady.Add(ready);
            times.FirstFrame.Add(presented - ready);
        }
    }
    return times;
}

int RunStartupProbe(const std::string& kind)
{
    Vantor::Log::Init();
    if (kind == "window") {
        const std::unique_ptr<Vantor::Window> window = Vantor::Window::Create(Game::WindowProperties());
        if (!window)
            return 1;
        const long long ready = Now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->OnUpdate();
        glFinish();
        Report(ready, Now());
        return 0;
    }
    if (kind == "game") {
        std::unique_ptr<Game> game;
        try {
            game = std::make_unique<Game>();
        } catch (const Vantor::StartupError&) {
            return 1;
        }
        const long long ready = Now();
        game->RunFrame(Vantor::Timestep(FrameStep));
        glFinish();
        Report(ready, Now());
        return 0;
    }
    return 2;
}
