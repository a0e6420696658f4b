// The real game's frame, run at a fixed step, as a Google Benchmark. One run prints, side by side,
// the game's figures and the floors of the same run that they are measured against:
//
//   whole frame (median)              against ten full-window copy passes
//   scene pass and its overdraw       fragments that pass the depth test per window pixel, and
//                                     the fragment shader's runs per window pixel
//   bloom                             against ten full-window copy passes
//   composite                         against one full-window copy pass
//   start-up, less the first frame    against a bare window with the same context
//   allocations and resident memory   over the steady frames
//
// The game is measured six times: the design's tower without and then with the ghost of a best
// climb (the demo's, from a data directory of the benchmark's own), a generated tower of 150
// containers, both towers again from the free camera (F2), which sees most of each tower at once,
// and last the big tower cut to the containers its follow camera saw, which draws the same
// pictures. The ghost's frame and the big tower's are compared with the design's, and the big
// tower's with its cut one: what the containers out of view cost, the pictures being the same.
//
// This machine is shared and its speed drifts, so the floors are sampled between the game's
// frames all through the run, and start-up is timed in alternating fresh processes.
//
//     FrameBenchmark [--frames=N] [--startup-runs=N] [benchmark flags]   (run from the build directory;
//                                                                         0 start-up runs skip start-up)

#include "AllocationCounter.h"
#include "Floors.h"
#include "Game.h"
#include "MainLayer.h"
#include "ScriptedInput.h"
#include "StartupProbe.h"
#include "Statistics.h"
#include "TempDir.h"
#include "TowerGenerator.h"
#include "WindowImage.h"

#include "CommandLine.h"
#include "Core/Events/KeyEvent.h"
#include "Core/Log.h"
#include "Renderer/Frustum.h"
#include "World/ThirdPersonCamera.h"

#include <benchmark/benchmark.h>

#include <GLFW/glfw3.h>
#include <glad/gl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PhaseCount = 5;
constexpr const char* PhaseNames[PhaseCount] = {"rules", "scene", "hud", "bloom", "composite"};
constexpr float FrameStep = 1.0f / 60.0f;
// Queries are read back this many frames after they were issued, so reading never waits on the GPU.
constexpr int QueryLatency = 4;
// The floors are sampled once every this many frames.
constexpr int FloorInterval = 20;
// The steady state begins here, once the robot has fallen, respawned and stood for a while; a life
// lost allocates, so a shorter run has no steady frames to count.
constexpr int SteadyStateFrame = 300;

double CpuMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double ThreadCpuMilliseconds()
{
    return CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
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

// Times every phase of a frame: CPU time for all of them, GPU time (GL_TIME_ELAPSED) for the
// render phases; and counts the samples that pass the depth test in the scene pass and, where the
// driver counts them (ARB_pipeline_statistics_query), the fragment shader's runs there. Mesa's
// software renderer runs the shader on whole blocks of 4 x 4 pixels and counts 16 runs for every
// block, so runs beyond the samples that pass are work spent on pixels a triangle only grazes or
// that something nearer hides.
class PhaseTimer final : public FramePhaseTimer {
public:
    PhaseTimer()
    {
        for (auto& frame : TimeQueries)
            glGenQueries(PhaseCount, frame.data());
        glGenQueries(QueryLatency, SampleQueries.data());
        if (CountsShading)
            glGenQueries(QueryLatency, ShadingQueries.data());
    }
    ~PhaseTimer() override
    {
        for (auto& frame : TimeQueries)
            glDeleteQueries(PhaseCount, frame.data());
        glDeleteQueries(QueryLatency, SampleQueries.data());
        if (CountsShading)
            glDeleteQueries(QueryLatency, ShadingQueries.data());
    }

    void StartFrame(int frame)
    {
        Slot = frame % QueryLatency;
        if (frame >= QueryLatency)
            CollectQueries();
    }

    void Begin(FramePhase phase) override
    {
        const int index = static_cast<int>(phase);
        if (phase != FramePhase::Rules)
            glBeginQuery(GL_TIME_ELAPSED, TimeQueries[Slot][index]);
        if (phase == FramePhase::Scene) {
            glBeginQuery(GL_SAMPLES_PASSED, SampleQueries[Slot]);
            if (CountsShading)
                glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS, ShadingQueries[Slot]);
        }
        CpuStart[index] = ThreadCpuMilliseconds();
    }

    void End(FramePhase phase) override
    {
        const int index = static_cast<int>(phase);
        Cpu[index].Add(ThreadCpuMilliseconds() - CpuStart[index]);
        if (phase == FramePhase::Scene) {
            glEndQuery(GL_SAMPLES_PASSED);
            if (CountsShading)
                glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
        }
        if (phase != FramePhase::Rules)
            glEndQuery(GL_TIME_ELAPSED);
        if (phase == FramePhase::Composite && Capture) {
            ReadWindow(*Capture);
            Capture = nullptr;
        }
    }

    // The picture of the frame that is drawn next is read into `image` once it is whole.
    void CaptureNextFrame(WindowImage& image) { Capture = &image; }

    void CollectQueries()
    {
        for (int index = 1; index < PhaseCount; ++index) {
            GLuint64 nanoseconds = 0;
            glGetQueryObjectui64v(TimeQueries[Slot][index], GL_QUERY_RESULT, &nanoseconds);
            Gpu[index].Add(static_cast<double>(nanoseconds) * 1e-6);
        }
        GLuint64 samples = 0;
        glGetQueryObjectui64v(SampleQueries[Slot], GL_QUERY_RESULT, &samples);
        SceneSamples.Add(static_cast<double>(samples));
        if (CountsShading) {
            GLuint64 runs = 0;
            glGetQueryObjectui64v(ShadingQueries[Slot], GL_QUERY_RESULT, &runs);
            SceneShading.Add(static_cast<double>(runs));
        }
    }

    void Reserve(size_t frames)
    {
        for (int index = 0; index < PhaseCount; ++index) {
            // A frame may run several simulation steps, each with its rules.
            Cpu[index].Reserve(index == static_cast<int>(FramePhase::Rules) ? 4 * frames : frames);
            Gpu[index].Reserve(frames);
        }
        SceneSamples.Reserve(frames);
        SceneShading.Reserve(frames);
    }

    const bool CountsShading = GLAD_GL_ARB_pipeline_statistics_query != 0;
    std::array<Statistics, PhaseCount> Cpu;
    std::array<Statistics, PhaseCount> Gpu;
    Statistics SceneSamples;
    Statistics SceneShading; // empty when the driver does not count the fragment shader's runs

private:
    std::array<std::array<GLuint, PhaseCount>, QueryLatency> TimeQueries{};
    std::array<GLuint, QueryLatency> SampleQueries{};
    std::array<GLuint, QueryLatency> ShadingQueries{};
    std::array<double, PhaseCount> CpuStart{};
    int Slot = 0;
    WindowImage* Capture = nullptr;
};

// Everything the closing table shows.
struct Figures {
    int Width = 0;
    int Height = 0;
    int Frames = 0;
    Statistics FrameTimes;
    Statistics FrameWork; // CPU time of every thread of the process (the renderer's too)
    Statistics ContainersInView;
    Statistics ContainersDrawn;
    Statistics ContainersFar;
    WindowImage LastFrame; // the window's picture at the end of the run
    std::unique_ptr<PhaseTimer> Phases;
    std::unique_ptr<Floors> Floor;
    StartupTimes Startup;
    long SteadyAllocations = 0;
    int SteadyFrames = 0;
    long ResidentGrowthKiB = 0;
};

// What is measured: the design's tower, the same with a ghost, a big generated tower, the two
// towers from the free camera, and the big tower cut to what its follow camera saw.
enum Case {
    DesignTowerCase,
    GhostCase,
    BigTowerCase,
    DesignFreeCameraCase,
    BigFreeCameraCase,
    BigTowerSeenCase,
    CaseCount
};

bool IsBigTower(Case measured)
{
    return measured == BigTowerCase || measured == BigFreeCameraCase || measured == BigTowerSeenCase;
}

// The generated tower measured beside the design's: as many containers as a tower has at most.
constexpr uint64_t BigTowerSeed = 42;
constexpr int BigTowerContainers = 150;

// The game under measurement, built afresh for each case, and what each run found, by case.
struct MeasuredGame {
    ScriptedInput Input;
    std::unique_ptr<Game> Instance;
    std::array<Figures, CaseCount> Results;
    // Which of the big tower's containers its follow camera had in view in any frame of its run.
    std::vector<bool> BigTowerSeen;
};

MeasuredGame* Measured = nullptr;

// Walks off the first container, falls, respawns (the cubes are rebuilt), then stands there,
// one fixed-step frame per iteration.
// With the ghost, the bests hold the demo's climb, whose ghost climbs from the player's first step.
bool StartGame(Case measured)
{
    const bool ghost = measured == GhostCase;
    Measured->Instance.reset();
    static std::unique_ptr<TempDir> data;
    data = std::make_unique<TempDir>();
    setenv("XDG_DATA_HOME", data->Path().c_str(), 1);
    if (ghost) {
        const std::filesystem::path bests = data->Path() / "vantor-container-climb";
        std::filesystem::create_directories(bests);
        std::filesystem::copy_file(DemoRecording, bests / "best-run.txt");
    }
    std::optional<GeneratedTower> tower;
    if (IsBigTower(measured)) {
        TowerOptions options;
        options.Containers = BigTowerContainers;
        tower = GenerateTower(BigTowerSeed, options);
        if (!tower)
            return false;
    }
    if (measured == BigTowerSeenCase) {
        const std::vector<bool>& seen = Measured->BigTowerSeen;
        if (seen.size() != tower->Tower.Containers.size())
            return false;
        std::vector<ContainerPlacement> kept;
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i])
                kept.push_back(tower->Tower.Containers[i]);
        }
        tower->Tower.Containers = std::move(kept);
    }
    try {
        Measured->Instance = std::make_unique<Game>(PlayerSettingsFile(), tower ? tower->Tower : DesignTower());
    } catch (const Vantor::StartupError&) {
        return false;
    }
    return ghost == (Measured->Instance->GetMainLayer().GetGhost() != nullptr);
}

// Marks the containers of `level` that `layer`'s follow camera has in view, as the game's own
// culling tests them: a container's body, and so its bounding sphere, is centred on its placement.
void MarkContainersInView(const MainLayer& layer, const Level& level, std::vector<bool>& seen)
{
    const Vantor::Frustum frustum(layer.GetProjection() * layer.GetFollowCamera().GetViewMatrix());
    for (size_t i = 0; i < level.Containers.size(); ++i) {
        const ContainerPlacement& placement = level.Containers[i];
        if (frustum.MayContainSphere(placement.Position, glm::length(ContainerModelSize(placement.Model)) * 0.5f))
            seen[i] = true;
    }
}

void BM_GameFrame(benchmark::State& state)
{
    const Case measured = static_cast<Case>(state.range(0));
    if (measured == BigTowerSeenCase && Measured->BigTowerSeen.empty()) {
        state.SkipWithError("the cut tower is the big tower's from the follow camera, which has not run");
        return;
    }
    if (!StartGame(measured)) {
        state.SkipWithError("the game could not be started as asked");
        return;
    }
    Game& game = *Measured->Instance;
    MainLayer& layer = game.GetMainLayer();
    ScriptedInput& input = Measured->Input;
    input.ReleaseAll();
    Figures& figures = Measured->Results[measured];
    figures.Width = static_cast<int>(layer.GetWindowWidth());
    figures.Height = static_cast<int>(layer.GetWindowHeight());
    figures.Phases = std::make_unique<PhaseTimer>();
    figures.Floor = std::make_unique<Floors>(static_cast<GLFWwindow*>(game.GetWindow().GetNativeWindow()),
                                             figures.Width, figures.Height);
    if (measured == DesignFreeCameraCase || measured == BigFreeCameraCase) {
        Vantor::KeyPressedEvent freeCamera(GLFW_KEY_F2, 0);
        game.OnEvent(freeCamera);
    }
    input.Press(GLFW_KEY_W);
    layer.SetPhaseTimer(figures.Phases.get());

    const int frames = static_cast<int>(state.max_iterations);
    // The measuring itself must not allocate while the game's allocations are counted.
    figures.FrameTimes.Reserve(static_cast<size_t>(frames));
    figures.FrameWork.Reserve(static_cast<size_t>(frames));
    figures.ContainersInView.Reserve(static_cast<size_t>(frames));
    figures.ContainersDrawn.Reserve(static_cast<size_t>(frames));
    figures.ContainersFar.Reserve(static_cast<size_t>(frames));
    figures.Phases->Reserve(static_cast<size_t>(frames));
    figures.LastFrame.Rgba.assign(static_cast<size_t>(figures.Width) * static_cast<size_t>(figures.Height) * 4, 0);
    std::vector<bool>& seen = Measured->BigTowerSeen;
    if (measured == BigTowerCase)
        seen.assign(layer.GetLevel().Containers.size(), false);
    figures.Floor->Reserve(static_cast<size_t>(frames / FloorInterval + 1));
    long residentAtSteadyState = 0;
    long allocationsAtSteadyState = 0;
    int steadyFrom = 0; // the first steady frame, once there is one
    int frame = 0;
    for (auto _ : state) {
        if (layer.GetLives() < 3)
            input.Release(GLFW_KEY_W);
        figures.Phases->StartFrame(frame);
        // The last frame's picture, to compare runs that should draw the same; its reading is
        // timed with that one frame, which leaves the medians as they are.
        if (frame == frames - 1)
            figures.Phases->CaptureNextFrame(figures.LastFrame);
        const Clock::time_point start = Clock::now();
        const double workStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        game.RunFrame(Vantor::Timestep(FrameStep));
        const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(milliseconds * 1e-3);
        figures.FrameTimes.Add(milliseconds);
        figures.FrameWork.Add(CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - workStart);
        figures.ContainersInView.Add(layer.GetContainerDraws().InView);
        figures.ContainersDrawn.Add(layer.GetContainerDraws().Drawn);
        figures.ContainersFar.Add(layer.GetContainerDraws().Far);
        if (measured == BigTowerCase)
            MarkContainersInView(layer, layer.GetLevel(), seen);
        // The far container models come from the asset reader whenever it is done, which on a busy
        // machine can be after the robot has come back: steady frames start once they are taken.
        if (++frame >= SteadyStateFrame && steadyFrom == 0 && layer.HasTakenFarModels()) {
            steadyFrom = frame;
            residentAtSteadyState = ResidentKiB();
            allocationsAtSteadyState = AllocationsSoFar();
        }
        // Between frames, outside the measured frame time.
        if (frame % FloorInterval == 0)
            figures.Floor->Measure();
    }
    glFinish();
    layer.SetPhaseTimer(nullptr);

    figures.Frames = frame;
    figures.SteadyFrames = steadyFrom > 0 ? frame - steadyFrom : 0;
    if (figures.SteadyFrames > 0) {
        figures.SteadyAllocations = AllocationsSoFar() - allocationsAtSteadyState;
        figures.ResidentGrowthKiB = ResidentKiB() - residentAtSteadyState;
    }

    state.counters["frame_median_ms"] = figures.FrameTimes.Median();
    state.counters["frame_p99_ms"] = figures.FrameTimes.Percentile(0.99);
    state.counters["frame_work_ms"] = figures.FrameWork.Median();
    for (int index = 0; index < PhaseCount; ++index) {
        const std::string name = PhaseNames[index];
        state.counters[name + "_cpu_ms"] = figures.Phases->Cpu[index].Median();
        if (index != 0)
            state.counters[name + "_gpu_ms"] = figures.Phases->Gpu[index].Median();
    }
    const double pixels = static_cast<double>(figures.Width) * figures.Height;
    state.counters["overdraw"] = figures.Phases->SceneSamples.Median() / pixels;
    if (!figures.Phases->SceneShading.Empty())
        state.counters["shading_runs_per_pixel"] = figures.Phases->SceneShading.Median() / pixels;
    state.counters["floor_copy_ms"] = figures.Floor->CopyPass.Median();
    state.counters["floor_ten_copies_ms"] = figures.Floor->TenCopyPasses.Median();
    state.counters["floor_empty_frame_ms"] = figures.Floor->EmptyFrame.Median();
    state.counters["steady_allocations"] = static_cast<double>(figures.SteadyAllocations);
    state.counters["rss_growth_KiB"] = static_cast<double>(figures.ResidentGrowthKiB);
    state.counters["lives_left"] = layer.GetLives();
}

// The median of one phase of a run's frames.
double CpuMedian(const Figures& figures, FramePhase phase)
{
    return figures.Phases->Cpu[static_cast<int>(phase)].Median();
}

double GpuMedian(const Figures& figures, FramePhase phase)
{
    return figures.Phases->Gpu[static_cast<int>(phase)].Median();
}

// One line of the closing table: a figure of the game, the floor it is measured against, and
// their ratio with its target. A floor of zero leaves the floor and ratio columns empty.
void PrintRow(const char* figure, double value, const char* unit, const char* floorName = "",
              double floor = 0.0, const char* target = "")
{
    std::printf("%-36s %9.2f %-3s", figure, value, unit);
    if (floor > 0.0)
        std::printf("  %-28s %9.2f %-3s %7.2f   %s", floorName, floor, unit, value / floor, target);
    std::printf("\n");
}

void PrintTable(const char* title, const Figures& figures)
{
    const PhaseTimer& phases = *figures.Phases;
    const Floors& floor = *figures.Floor;
    const double frame = figures.FrameTimes.Median();
    const double tenCopies = floor.TenCopyPasses.Median();
    const double copy = floor.CopyPass.Median();
    const double pixels = static_cast<double>(figures.Width) * figures.Height;
    const double overdraw = phases.SceneSamples.Median() / pixels;
    const auto gpu = [&](FramePhase phase) { return GpuMedian(figures, phase); };

    std::printf("\n%s. Frame at %d x %d: %d frames; medians; floors sampled %zu times between frames, "
                "start-up over %zu fresh processes\n",
                title, figures.Width, figures.Height, figures.Frames, floor.CopyPass.Samples.size(),
                figures.Startup.GameReady.Samples.size());
    std::printf("%-36s %13s  %-28s %13s %7s   %s\n", "figure", "game", "floor (same run)", "floor", "ratio",
                "target");
    PrintRow("whole frame", frame, "ms", "ten copy passes (GPU)", tenCopies, "<= 2");
    PrintRow("whole frame", frame, "ms", "empty frame (clear + swap)", floor.EmptyFrame.Median());
    PrintRow("whole frame, CPU time of all threads", figures.FrameWork.Median(), "ms");
    PrintRow("rules (CPU)", CpuMedian(figures, FramePhase::Rules), "ms");
    PrintRow("scene pass (GPU)", gpu(FramePhase::Scene), "ms", "one copy pass (GPU)", copy);
    PrintRow("  overdraw (fragments per pixel)", overdraw, "", "one per pixel", 1.0, "<= 1.3");
    if (!phases.SceneShading.Empty())
        PrintRow("  fragment shader runs per pixel", phases.SceneShading.Median() / pixels, "", "one per pixel", 1.0);
    PrintRow("  containers in view", figures.ContainersInView.Median(), "");
    PrintRow("  of them not hidden by nearer ones, drawn", figures.ContainersDrawn.Median(), "");
    PrintRow("  of those drawn with their far models", figures.ContainersFar.Median(), "");
    PrintRow("hud (GPU)", gpu(FramePhase::Hud), "ms");
    PrintRow("bloom (GPU)", gpu(FramePhase::Bloom), "ms", "ten copy passes (GPU)", tenCopies, "<= 0.5");
    PrintRow("composite (GPU)", gpu(FramePhase::Composite), "ms", "one copy pass (GPU)", copy, "<= 1.5");
    if (figures.Startup.GameReady.Samples.empty()) {
        std::printf("start-up: not measured in this run (--startup-runs=0)\n");
    } else {
        PrintRow("start-up, less the first frame", figures.Startup.GameReady.Median(), "s",
                 "bare window (one swap)", figures.Startup.BareWindow.Median(), "<= 2");
        PrintRow("  the same, main thread's CPU time", figures.Startup.GameReadyMainCpu.Median(), "s",
                 "bare window, the same", figures.Startup.BareWindowMainCpu.Median());
        PrintRow("first frame's own render time", figures.Startup.FirstFrame.Median(), "s", "whole frame (median)",
                 frame * 1e-3);
    }
    if (figures.SteadyFrames == 0) {
        std::printf("allocations and memory growth: measured only in runs of over %d frames, once the far models "
                    "are taken\n",
                    SteadyStateFrame);
    } else {
        PrintRow("allocations per steady frame", static_cast<double>(figures.SteadyAllocations) / figures.SteadyFrames,
                 "");
        PrintRow("resident memory growth, steady frames", static_cast<double>(figures.ResidentGrowthKiB), "KiB");
    }
    std::fflush(stdout);
}

// One figure of a run against the same figure of another, from the same run of the benchmark:
// `measured` (named `measuredName`) against `against`, each frame held to `target` of the other's.
void PrintComparison(const std::string& heading, const char* measuredName, const char* againstName,
                     const Figures& measured, const Figures& against, const char* target)
{
    const auto shading = [](const Figures& f) {
        return f.Phases->SceneShading.Median() / (static_cast<double>(f.Width) * f.Height);
    };
    const auto againstCopies = [](const Figures& f) { return f.FrameTimes.Median() / f.Floor->TenCopyPasses.Median(); };
    std::printf("\n%s\n", heading.c_str());
    std::printf("%-36s %13s  %-28s %13s %7s   %s\n", "figure", measuredName, againstName, "", "ratio", "target");
    PrintRow("whole frame", measured.FrameTimes.Median(), "ms", "whole frame", against.FrameTimes.Median(), target);
    PrintRow("  the same, against ten copy passes", againstCopies(measured), "", "the same", againstCopies(against),
             target);
    PrintRow("whole frame, CPU time of all threads", measured.FrameWork.Median(), "ms", "the same",
             against.FrameWork.Median());
    PrintRow("rules (CPU)", CpuMedian(measured, FramePhase::Rules), "ms", "rules (CPU)",
             CpuMedian(against, FramePhase::Rules));
    PrintRow("scene pass (CPU)", CpuMedian(measured, FramePhase::Scene), "ms", "scene pass (CPU)",
             CpuMedian(against, FramePhase::Scene));
    PrintRow("scene pass (GPU)", GpuMedian(measured, FramePhase::Scene), "ms", "scene pass (GPU)",
             GpuMedian(against, FramePhase::Scene));
    if (!measured.Phases->SceneShading.Empty() && !against.Phases->SceneShading.Empty())
        PrintRow("  fragment shader runs per pixel", shading(measured), "", "the same", shading(against));
    std::fflush(stdout);
}

// What the ghost adds: each figure with the ghost against the same without it.
void PrintGhostCost(const Figures& without, const Figures& with)
{
    PrintComparison("The ghost's cost", "with ghost", "without ghost", with, without, "<= 1.1");
}

// A generated tower of 150 containers against the design's tower of 43, seen the same way.
void PrintScale(const char* view, const Figures& design, const Figures& big)
{
    PrintComparison("A tower of " + std::to_string(BigTowerContainers) + " containers (tower " +
                        std::to_string(BigTowerSeed) + ") against the design's tower, " + view,
                    "big tower", "design's tower", big, design, "<= 1.2");
}

// The big tower against itself cut to the containers its follow camera saw, which draws the same
// pictures (the last frames are compared to show it): what is left between the two is what the
// containers never in view cost, in culling, sorting, physics and rules.
void PrintCostOfUnseen(const Figures& big, const Figures& cut, const std::vector<bool>& seen)
{
    const long kept = std::count(seen.begin(), seen.end(), true);
    // Each picture is read at its run's last frame, which gives it its size.
    const bool comparable = big.LastFrame.Width > 0 && big.LastFrame.Width == cut.LastFrame.Width &&
                            big.LastFrame.Height == cut.LastFrame.Height;
    const std::string picture =
        !comparable ? std::string("the last frames could not be compared")
                    : std::to_string(CountDifferences(big.LastFrame, cut.LastFrame, 0)) + " of " +
                          std::to_string(big.LastFrame.Rgba.size() / 4) + " pixels of the last frames differ";
    PrintComparison("The tower of " + std::to_string(BigTowerContainers) + " containers against the same cut to the " +
                        std::to_string(kept) + " its follow camera saw, which draws the same pictures (" + picture +
                        ")",
                    "big tower", "cut tower", big, cut, "<= 1.2");
}

// Takes --name=N (N at least `least`) out of the arguments (the rest are Google Benchmark's).
int TakeCount(int& argc, char** argv, const std::string& name, int fallback, int least)
{
    const std::string prefix = "--" + name + "=";
    int value = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(prefix, 0) == 0)
            value = std::max(least, std::atoi(argument.c_str() + prefix.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

std::string ThisProgram()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string probe = "--startup-probe=";
    if (argc == 2 && std::string(argv[1]).rfind(probe, 0) == 0)
        return RunStartupProbe(argv[1] + probe.size());

    const int frames = TakeCount(argc, argv, "frames", 2000, 1);
    const int startupRuns = TakeCount(argc, argv, "startup-runs", 5, 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    MeasuredGame measured;
    measured.Results[DesignTowerCase].Startup = MeasureStartup(ThisProgram(), startupRuns);

    Vantor::Log::Init();
    Measured = &measured;

    // case 0: the design's tower; 1: the same with a ghost; 2: a generated tower of 150 containers;
    // 3 and 4: the design's tower and the big one from the free camera; 5: the big tower cut to
    // what case 2 saw.
    benchmark::RegisterBenchmark("BM_GameFrame", BM_GameFrame)
        ->ArgName("case")
        ->DenseRange(DesignTowerCase, CaseCount - 1)
        ->Iterations(frames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::array<Figures, CaseCount>& results = measured.Results;
    const char* const titles[CaseCount] = {"Without a ghost", "With the ghost of a best climb",
                                           "A generated tower of 150 containers",
                                           "The design's tower from the free camera",
                                           "The tower of 150 containers from the free camera",
                                           "The tower of 150 containers cut to what its follow camera saw"};
    for (int measuredCase = 0; measuredCase < CaseCount; ++measuredCase) {
        if (results[measuredCase].Phases)
            PrintTable(titles[measuredCase], results[measuredCase]);
    }
    if (results[DesignTowerCase].Phases && results[GhostCase].Phases)
        PrintGhostCost(results[DesignTowerCase], results[GhostCase]);
    if (results[DesignTowerCase].Phases && results[BigTowerCase].Phases)
        PrintScale("from the follow camera at the start", results[DesignTowerCase], results[BigTowerCase]);
    if (results[DesignFreeCameraCase].Phases && results[BigFreeCameraCase].Phases)
        PrintScale("from the free camera", results[DesignFreeCameraCase], results[BigFreeCameraCase]);
    if (results[BigTowerCase].Phases && results[BigTowerSeenCase].Phases)
        PrintCostOfUnseen(results[BigTowerCase], results[BigTowerSeenCase], measured.BigTowerSeen);
    for (Figures& figures : measured.Results) {
        figures.Phases.reset();
        figures.Floor.reset();
    }
    measured.Instance.reset();
    Measured = nullptr;
    return 0;
}
