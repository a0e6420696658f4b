/*
 * Times start-up by running this program again as a child process and reading one tagged line from
 * its standard output. MeasureStartup is the parent's side: RunChild notes the clock, launches a
 * child through the shell, and turns the absolute nanoseconds it prints into seconds since that
 * launch. RunStartupProbe is the child's side and prints through Report, so the printed format and
 * the parsing in RunChild must change together.
 */
#include "StartupProbe.h"

#include "Game.h"

#include "Core/Log.h"
#include "Core/Window.h"

#include <glad/gl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* ReportTag = "startup-probe:";
constexpr float FrameStep = 1.0f / 60.0f;

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

long long MainThreadCpu()
{
    // This clock counts the calling thread only, so it has to be read on the main thread itself;
    // time spent asleep or waiting is left out.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void Report(long long ready, long long readyCpu, long long presented)
{
    std::printf("%s %lld %lld %lld\n", ReportTag, ready, readyCpu, presented);
    std::fflush(stdout);
}

// What one child reported, in seconds after it was started (CPU time: since it began).
struct ChildTimes {
    double Ready = 0.0;
    double ReadyCpu = 0.0;
    double Presented = 0.0;
};

// Starts one child and returns its reported times, or false when it reported nothing.
bool RunChild(const std::string& program, const char* kind, ChildTimes& times)
{
    // With exec the shell is replaced by the program, so the status pclose returns is the
    // program's own.
    const std::string command = "exec '" + program + "' --startup-probe=" + kind;
    const long long started = Now();
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    bool reported = false;
    char line[512];
    while (std::fgets(line, sizeof line, child)) {
        long long readyAt = 0;
        long long readyCpu = 0;
        long long presentedAt = 0;
        const char* tag = std::strstr(line, ReportTag);
        // Other output may share the pipe, so lines without the tag and three numbers are skipped.
        if (tag && std::sscanf(tag + std::strlen(ReportTag), "%lld %lld %lld", &readyAt, &readyCpu, &presentedAt) == 3) {
            times.Ready = static_cast<double>(readyAt - started) * 1e-9;
            times.ReadyCpu = static_cast<double>(readyCpu) * 1e-9;
            times.Presented = static_cast<double>(presentedAt - started) * 1e-9;
            reported = true;
        }
    }
    // The times count only if the child also exited with 0; one that reports and then crashes is
    // dropped.
    return pclose(child) == 0 && reported;
}

} // namespace

StartupTimes MeasureStartup(const std::string& program, int runs)
{
    StartupTimes times;
    for (int run = 0; run < runs; ++run) {
        ChildTimes child;
        // A failed child adds no sample, so the lists can hold fewer than `runs` values and differ
        // in length.
        if (RunChild(program, "window", child)) {
            times.BareWindow.Add(child.Presented);
            times.BareWindowMainCpu.Add(child.ReadyCpu);
        }
        if (RunChild(program, "game", child)) {
            times.GameReady.Add(child.Ready);
            times.GameReadyMainCpu.Add(child.ReadyCpu);
            // The launch time cancels out here: ready at 1.20 s and presented at 1.25 s give a
            // frame of 0.05 s.
            times.FirstFrame.Add(child.Presented - child.Ready);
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
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->OnUpdate();
        // Waits until the GL has carried out the commands, so the time taken next includes the
        // drawing.
        glFinish();
        const long long presented = Now();
        Report(presented, MainThreadCpu(), presented);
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
        // Read before the first frame, so that frame's CPU time is not counted.
        const long long readyCpu = MainThreadCpu();
        game->RunFrame(Vantor::Timestep(FrameStep));
        glFinish();
        Report(ready, readyCpu, Now());
        return 0;
    }
    return 2;
}
