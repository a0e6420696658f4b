// The real game's frame, run headless at a fixed step: start-up time, the time of each phase of a
// frame, and resident memory over a long run.
//
//     FrameBenchmark [frames]      (default 2000; run from the directory holding assets/)

#include "Game.h"
#include "MainLayer.h"
#include "ScriptedInput.h"

#include "Core/Log.h"

#include <GLFW/glfw3.h>
#include <glad/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PhaseCount = 5;
constexpr const char* PhaseNames[PhaseCount] = {"rules", "scene", "hud", "bloom", "composite"};
constexpr float FrameStep = 1.0f / 60.0f;
// Queries are read back this many frames after they were issued, so reading never waits on the GPU.
constexpr int QueryLatency = 4;

double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

// Resident memory now, from /proc/self/status, in KiB.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Seconds since the kernel started this process (the exec), from /proc/self/stat and /proc/uptime.
double SecondsSinceExec()
{
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field; // field 22 is the start time in clock ticks after boot
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    double uptime = 0.0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - started;
}

struct Statistics {
    std::vector<double> Samples;

    void Add(double value) { Samples.push_back(value); }
    double Mean() const
    {
        double sum = 0.0;
        for (double sample : Samples)
            sum += sample;
        return Samples.empty() ? 0.0 : sum / static_cast<double>(Samples.size());
    }
    double Percentile(double fraction)
    {
        if (Samples.empty())
            return 0.0;
        std::sort(Samples.begin(), Samples.end());
        return Samples[static_cast<size_t>(fraction * static_cast<double>(Samples.size() - 1))];
    }
};

// Times every phase of a frame: CPU time for all of them, GPU time (GL_TIME_ELAPSED) for the
// render phases.
class PhaseTimer final : public FramePhaseTimer {
public:
    PhaseTimer()
    {
        for (auto& frame : Queries)
            glGenQueries(PhaseCount, frame.data());
    }
    ~PhaseTimer() override
    {
        for (auto& frame : Queries)
            glDeleteQueries(PhaseCount, frame.data());
    }

    void StartFrame(int frame)
    {
        Slot = frame % QueryLatency;
        if (frame >= QueryLatency)
            CollectGpuTimes();
    }

    void Begin(FramePhase phase) override
    {
        const int index = static_cast<int>(phase);
        if (phase != FramePhase::Rules)
            glBeginQuery(GL_TIME_ELAPSED, Queries[Slot][index]);
        CpuStart[index] = ThreadCpuMilliseconds();
    }

    void End(FramePhase phase) override
    {
        const int index = static_cast<int>(phase);
        Cpu[index].Add(ThreadCpuMilliseconds() - CpuStart[index]);
        if (phase != FramePhase::Rules)
            glEndQuery(GL_TIME_ELAPSED);
    }

    void CollectGpuTimes()
    {
        for (int index = 1; index < PhaseCount; ++index) {
            GLuint64 nanoseconds = 0;
            glGetQueryObjectui64v(Queries[Slot][index], GL_QUERY_RESULT, &nanoseconds);
            Gpu[index].Add(static_cast<double>(nanoseconds) * 1e-6);
        }
    }

    std::array<Statistics, PhaseCount> Cpu;
    std::array<Statistics, PhaseCount> Gpu;

private:
    std::array<std::array<GLuint, PhaseCount>, QueryLatency> Queries{};
    std::array<double, PhaseCount> CpuStart{};
    int Slot = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point mainEntered = Clock::now();
    const double execToMain = SecondsSinceExec();
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    Vantor::Log::Init();
    ScriptedInput input;
    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>();
    } catch (const Vantor::StartupError&) {
        return 1;
    }
    MainLayer& layer = game->GetMainLayer();

    game->RunFrame(Vantor::Timestep(FrameStep));
    glFinish();
    const double startup = std::chrono::duration<double>(Clock::now() - mainEntered).count() + execToMain;

    // Walk off the first container, fall, respawn (the cubes are rebuilt), then stand there.
    input.Press(GLFW_KEY_W);
    PhaseTimer timer;
    layer.SetPhaseTimer(&timer);
    Statistics frameTimes;
    const int warmUp = std::min(100, frames / 2);
    long residentAfterWarmUp = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (layer.GetLives() < 3)
            input.Release(GLFW_KEY_W);
        timer.StartFrame(frame);
        const Clock::time_point start = Clock::now();
        game->RunFrame(Vantor::Timestep(FrameStep));
        frameTimes.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (frame + 1 == warmUp)
            residentAfterWarmUp = ResidentKiB();
    }
    glFinish();
    const long residentAtEnd = ResidentKiB();

    std::printf("\nFrameBenchmark: %d frames of %.4f s at %ux%u\n", frames, FrameStep, layer.GetWindowWidth(),
                layer.GetWindowHeight());
    std::printf("start-up to first presented frame: %.3f s (%.3f s of it before main)\n", startup, execToMain);
    std::printf("full frame (wall): mean %.3f ms, median %.3f ms, p99 %.3f ms\n", frameTimes.Mean(),
                frameTimes.Percentile(0.5), frameTimes.Percentile(0.99));
    std::printf("%-10s %12s %12s %12s\n", "phase", "cpu mean ms", "cpu p99 ms", "gpu mean ms");
    for (int index = 0; index < PhaseCount; ++index) {
        const double gpu = index == 0 ? 0.0 : timer.Gpu[index].Mean();
        std::printf("%-10s %12.4f %12.4f %12s\n", PhaseNames[index], timer.Cpu[index].Mean(),
                    timer.Cpu[index].Percentile(0.99), index == 0 ? "-" : std::to_string(gpu).c_str());
    }
    std::printf("resident memory: %ld KiB after %d frames, %ld KiB at the end (%+ld KiB); peak %ld KiB\n",
                residentAfterWarmUp, warmUp, residentAtEnd, residentAtEnd - residentAfterWarmUp,
                PeakResidentKiB());
    std::printf("lives left: %d\n", layer.GetLives());
    layer.SetPhaseTimer(nullptr);
    return 0;
}
