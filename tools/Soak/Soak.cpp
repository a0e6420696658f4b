#include "Soak.h"

#include "DynamicCubes.h"
#include "Game.h"
#include "MainLayer.h"

#include "Core/Events/KeyEvent.h"
#include "Core/Input.h"
#include "Core/Log.h"
#include "World/Character.h"
#include "World/Physics.h"

#include <GLFW/glfw3.h> // Required for: key codes

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <stdlib.h>

// Under AddressSanitizer the heap is the sanitizer's own, which the C library cannot measure.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifdef SOAK_UNDER_ASAN
// From the sanitizer's runtime (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// The top of the region below the level where a fall ends (the game's death zone).
constexpr float FallHeight = -7.7f;

size_t HeapInUse()
{
#ifdef SOAK_UNDER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A player pressing keys at random: every so often it picks new keys to hold, a new way to turn,
// a jump, or a pause. Held keys and the cursor answer the game's polls.
class RandomPlayer final : public Vantor::Input {
public:
    explicit RandomPlayer(uint32_t seed) : Random(seed), Previous(SetInstance(this)) {}
    ~RandomPlayer() override { SetInstance(Previous); }

    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    // What the player does in the next `seconds` of play.
    void Choose()
    {
        Keys.clear();
        // Mostly forward, sometimes sideways or back, now and then standing still.
        if (Chance(0.8))
            Keys.insert(Chance(0.85) ? GLFW_KEY_W : GLFW_KEY_S);
        if (Chance(0.3))
            Keys.insert(Chance(0.5) ? GLFW_KEY_A : GLFW_KEY_D);
        if (Chance(0.35))
            Keys.insert(GLFW_KEY_SPACE);
        TurnPerSecond = std::uniform_real_distribution<float>(-300.0f, 300.0f)(Random);
        SecondsLeft = std::uniform_real_distribution<double>(0.2, 1.5)(Random);
    }

    // Moves the cursor for one frame and says whether it is time to choose again.
    bool Advance(double seconds)
    {
        CursorX += TurnPerSecond * static_cast<float>(seconds);
        SecondsLeft -= seconds;
        return SecondsLeft <= 0.0;
    }

    bool Chance(double probability) { return std::bernoulli_distribution(probability)(Random); }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(Random); }

protected:
    bool IsKeyPressedImpl(int keyCode) override { return Keys.count(keyCode) != 0; }
    bool IsMouseButtonPressedImpl(int) override { return false; }
    std::pair<float, float> GetMousePositionImpl() override { return {CursorX, 300.0f}; }
    Vantor::GamepadState GetGamepadImpl() override { return {}; }

private:
    std::mt19937 Random;
    std::set<int> Keys;
    float CursorX = 0.0f;
    float TurnPerSecond = 0.0f;
    double SecondsLeft = 0.0;
    Vantor::Input* Previous;
};

// The game's working directory: assets/ with a link to each of the build's asset files, and the
// soak's own settings in the place of the build's. Removed with its contents when destroyed.
class RunDirectory {
public:
    RunDirectory(const std::filesystem::path& assets, const std::string& settings)
    {
        namespace fs = std::filesystem;
        std::string name = (fs::temp_directory_path() / "vantor-soak-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot make a directory for the game in " + fs::temp_directory_path().string());
        Path = name;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets)) {
            const fs::path target = Path / "assets" / fs::relative(entry.path(), assets);
            if (entry.is_directory())
                fs::create_directories(target);
            else if (target.filename() != "settings.ini")
                fs::create_symlink(entry.path(), target);
        }
        std::ofstream(Path / "assets" / "settings.ini") << settings;
        Previous = fs::current_path();
        fs::current_path(Path);
    }
    ~RunDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(Previous, ignored);
        std::filesystem::remove_all(Path, ignored);
    }

    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

private:
    std::filesystem::path Path;
    std::filesystem::path Previous;
};

bool IsFinite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void PressKey(Game& game, int key)
{
    Vantor::KeyPressedEvent event(key, 0);
    game.OnEvent(event);
}

} // namespace

std::string DescribeSample(const SoakSample& s)
{
    return fmt::format("{:6.2f} min: falls {}, lives lost {}, games {}, pauses {}, heap in use {:.1f} KiB, "
                       "GL objects {} (buffers {}, vertex arrays {}, textures {}, framebuffers {})",
                       s.Minutes, s.Falls, s.LivesLost, s.GamesPlayed, s.Pauses, s.HeapInUse / 1024.0,
                       s.GLObjects.Total(), s.GLObjects.Buffers, s.GLObjects.VertexArrays, s.GLObjects.Textures,
                       s.GLObjects.Framebuffers);
}

SoakReport RunSoak(const SoakOptions& options, const std::function<void(const SoakSample&)>& onSample)
{
    const RunDirectory directory(options.Assets, fmt::format("[window]\nwindow_width = {}\nwindow_height = {}\n",
                                                             options.WindowWidth, options.WindowHeight));
    Vantor::Log::Init();
    // The game's own lines (a life lost, a new game) would be most of the output.
    Vantor::Log::GetClientLogger()->set_level(spdlog::level::warn);
    RandomPlayer player(options.Seed);
    Game game;
    const MainLayer& layer = game.GetMainLayer();

    SoakReport report;
    SoakSample now;
    const auto sample = [&] {
        now.Minutes = report.Frames / (60.0 * options.FramesPerSecond);
        now.HeapInUse = HeapInUse();
        now.GLObjects = Vantor::CountGLObjects();
        if (onSample)
            onSample(now);
        return now;
    };
    const auto fail = [&](std::string what) {
        // One report of each kind is enough.
        if (report.Failures.size() < 20)
            report.Failures.push_back(fmt::format("{:.2f} min: {}", report.Frames / (60.0 * options.FramesPerSecond),
                                                  std::move(what)));
    };

    const double frameTime = 1.0 / options.FramesPerSecond;
    const int frames = static_cast<int>(std::lround(options.Minutes * 60.0 * options.FramesPerSecond));
    const int warmUpFrames = static_cast<int>(std::lround(options.WarmUpMinutes * 60.0 * options.FramesPerSecond));
    const int framesPerMinute = 60 * options.FramesPerSecond;
    double pausedFor = 0.0;   // seconds of the current pause still to wait
    double gameOverFor = 0.0; // seconds the player looks at the banner before playing again
    int livesUnaccounted = 0; // lives lost minus falls, as last reported
    float height = Vantor::ToGlm(layer.GetPlayer().GetBody()->getWorldTransform().getOrigin()).y;
    int lives = layer.GetLives();
    player.Choose();

    for (report.Frames = 0; report.Frames < frames; ++report.Frames) {
        if (layer.IsPaused()) {
            pausedFor -= frameTime;
            if (pausedFor <= 0.0)
                PressKey(game, GLFW_KEY_P);
        } else if (layer.IsGameOver()) {
            gameOverFor += frameTime;
            if (gameOverFor > 1.0) {
                PressKey(game, GLFW_KEY_R);
                gameOverFor = 0.0;
                ++now.GamesPlayed;
            }
        } else if (player.Advance(frameTime)) {
            player.Choose();
            if (player.Chance(0.04)) {
                PressKey(game, GLFW_KEY_P);
                pausedFor = player.Between(0.2, 3.0);
                ++now.Pauses;
            }
        }
        game.RunFrame(Vantor::Timestep(static_cast<float>(frameTime)));

        // Where the body is now: the rules see it there in their next step.
        const glm::vec3 position = Vantor::ToGlm(layer.GetPlayer().GetBody()->getWorldTransform().getOrigin());
        if (!IsFinite(position))
            fail("the robot's position is not a finite number");
        for (const btRigidBody* cube : layer.GetDynamicCubes().GetBodies()) {
            if (!IsFinite(Vantor::ToGlm(cube->getWorldTransform().getOrigin())))
                fail("a cube's position is not a finite number");
        }
        if (position.y < FallHeight && height >= FallHeight)
            ++now.Falls;
        height = position.y;
        if (layer.GetLives() < lives)
            now.LivesLost += lives - layer.GetLives();
        lives = layer.GetLives();
        // A fall costs its life in a step soon after the robot drops below the level, which then
        // puts it back above, unless that was the last life. Each difference is reported once.
        const bool settled = position.y >= FallHeight || layer.IsGameLost();
        if (settled && now.LivesLost - now.Falls != livesUnaccounted) {
            livesUnaccounted = now.LivesLost - now.Falls;
            fail(fmt::format("{} falls cost {} lives", now.Falls, now.LivesLost));
        }
        if (position.y < FallHeight - 100.0f && !layer.IsGameLost())
            fail("the robot fell far below the level and lost no life");

        const int played = report.Frames + 1;
        if (played == warmUpFrames)
            report.WarmedUp = sample();
        else if (played % framesPerMinute == 0 || played == frames)
            report.End = sample();
    }
    if (frames < warmUpFrames)
        fail("the run ended before it warmed up");
    if (report.End.GLObjects != report.WarmedUp.GLObjects)
        fail(fmt::format("GL objects went from {} to {} after warming up", report.WarmedUp.GLObjects.Total(),
                         report.End.GLObjects.Total()));
    // A leak grows the heap. Memory given back after the baseline (what the driver or a menu held
    // when it was taken) is no leak.
    const auto heapChange = static_cast<long long>(report.End.HeapInUse) - static_cast<long long>(report.WarmedUp.HeapInUse);
    if (heapChange > static_cast<long long>(options.HeapTolerance))
        fail(fmt::format("the heap in use went from {:.1f} KiB to {:.1f} KiB after warming up",
                         report.WarmedUp.HeapInUse / 1024.0, report.End.HeapInUse / 1024.0));
    return report;
}
