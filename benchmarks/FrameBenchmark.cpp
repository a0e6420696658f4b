// The real game's frame, run headless at a fixed step, as a Google Benchmark: start-up time,
// the time of each phase of a frame, and resident memory over a long run.
//
//     FrameBenchmark [--frames=N] [benchmark flags]   (default 2000; run from the directory holding assets/)

#include "Game.h"
#include "MainLayer.h"
#include "ScriptedInput.h"

#include "Core/Log.h"

#include <benchmark/benchmark.h>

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

// The game under measurement, built once: its start-up is one of the figures.
struct MeasuredGame {
    ScriptedInput Input;
    std::unique_ptr<Game> Instance;
    double StartupSeconds = 0.0;
};

MeasuredGame* Measured = nullptr;

// Walks off the first container, falls, respawns (the cubes are rebuilt), then stands there,
// one fixed-step frame per iteration.
void BM_GameFrame(benchmark::State& state)
{
    MainLayer& layer = Measured->Instance->GetMainLayer();
    ScriptedInput& input = Measured->Input;
    input.Press(GLFW_KEY_W);
    PhaseTimer timer;
    layer.SetPhaseTimer(&timer);
    Statistics frameTimes;
    const int frames = static_cast<int>(state.max_iterations);
    const int warmUp = std::min(100, frames / 2);
    long residentAfterWarmUp = 0;
    int frame = 0;
    for (auto _ : state) {
        if (layer.GetLives() < 3)
            input.Release(GLFW_KEY_W);
        timer.StartFrame(frame);
        const Clock::time_point start = Clock::now();
        Measured->Instance->RunFrame(Vantor::Timestep(FrameStep));
        const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(milliseconds * 1e-3);
        frameTimes.Add(milliseconds);
        if (++frame == warmUp)
            residentAfterWarmUp = ResidentKiB();
    }
    glFinish();
    layer.SetPhaseTimer(nullptr);

    state.counters["startup_s"] = Measured->StartupSeconds;
    state.counters["width"] = layer.GetWindowWidth();
    state.counters["height"] = layer.GetWindowHeight();
    state.counters["frame_median_ms"] = frameTimes.Percentile(0.5);
    state.counters["frame_p99_ms"] = frameTimes.Percentile(0.99);
    for (int index = 0; index < PhaseCount; ++index) {
        const std::string name = PhaseNames[index];
        state.counters[name + "_cpu_ms"] = timer.Cpu[index].Mean();
        state.counters[name + "_cpu_p99_ms"] = timer.Cpu[index].Percentile(0.99);
        if (index != 0)
            state.counters[name + "_gpu_ms"] = timer.Gpu[index].Mean();
    }
    state.counters["rss_growth_KiB"] = static_cast<double>(ResidentKiB() - residentAfterWarmUp);
    state.counters["rss_peak_KiB"] = static_cast<double>(PeakResidentKiB());
    state.counters["lives_left"] = layer.GetLives();
}

// Takes --frames=N out of the arguments (the rest are Google Benchmark's).
int TakeFrameCount(int& argc, char** argv)
{
    int frames = 2000;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--frames=", 0) == 0)
            frames = std::max(1, std::atoi(argument.c_str() + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return frames;
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point mainEntered = Clock::now();
    const double execToMain = SecondsSinceExec();
    const int frames = TakeFrameCount(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    Vantor::Log::Init();
    MeasuredGame measured;
    try {
        measured.Instance = std::make_unique<Game>();
    } catch (const Vantor::StartupError&) {
        return 1;
    }
    measured.Instance->RunFrame(Vantor::Timestep(FrameStep));
    glFinish();
    measured.StartupSeconds = std::chrono::duration<double>(Clock::now() - mainEntered).count() + execToMain;
    Measured = &measured;

    benchmark::RegisterBenchmark("BM_GameFrame", BM_GameFrame)
        ->Iterations(frames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Measured = nullptr;
    return 0;
}
