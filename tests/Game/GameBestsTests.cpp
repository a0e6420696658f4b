// Racing the clock: the run timer, the player's bests kept between games, and the ghost of the
// best climb, in the real game driven by recorded and scripted input.
#include "GameFixture.h"

#include "CommandLine.h"
#include "DynamicCubes.h"
#include "Ghost.h"
#include "Level.h"
#include "StdoutCapture.h"

#include "Core/Application.h"
#include "Core/InputRecording.h"
#include "World/Character.h"
#include "World/Physics.h"

#include <GLFW/glfw3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Frames as long as the clock takes in one go: fifteen steps each keep a whole climb quick to run.
constexpr float LongFrame = 0.25f;

Vantor::InputRecording ReadDemo()
{
    std::string error;
    std::optional<Vantor::InputRecording> recording =
        Vantor::ReadInputRecording(fs::current_path() / DemoRecording, error);
    EXPECT_TRUE(recording) << error;
    return recording.value_or(Vantor::InputRecording{});
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// After every simulation step, where the player's robot and the ghost are, while the clock runs.
class GhostProbe final : public Vantor::Layer {
public:
    explicit GhostProbe(const MainLayer& game) : Layer("ghost probe"), Game(game) {}

    void OnFixedUpdate(Vantor::Timestep) override
    {
        if (!Game.GetRunTimer().IsRunning() || !Game.GetGhost())
            return;
        Player.push_back(Vantor::ToGlm(Game.GetPlayer().GetBody()->getWorldTransform().getOrigin()));
        Ghost.push_back(Vantor::ToGlm(Game.GetGhost()->GetCharacter().GetBody()->getWorldTransform().getOrigin()));
    }

    const MainLayer& Game;
    std::vector<glm::vec3> Player;
    std::vector<glm::vec3> Ghost;
};

class RaceTest : public GameTest {
protected:
    // Starts a game whose player's hands play the demo's climb, and runs it until it is won.
    // `saves` false plays it as --demo does.
    void WinWithTheDemo(bool saves = true, GhostProbe** probe = nullptr)
    {
        Vantor::InputReplay replay(Demo);
        StartGame();
        Layer().SetSavesBests(saves);
        if (probe) {
            auto layer = std::make_unique<GhostProbe>(Layer());
            *probe = layer.get();
            TheGame->PushLayer(std::move(layer));
        }
        ASSERT_TRUE(RunUntil([&] { return Layer().GetRunResult().has_value(); }, Demo.CountSteps() / 15 + 60));
    }

    bool RunUntil(const std::function<bool()>& done, uint64_t limit, float frameTime = LongFrame)
    {
        for (uint64_t frame = 0; frame < limit && !done(); ++frame)
            RunFrames(1, frameTime);
        return done();
    }

    void WriteBests(const std::string& text)
    {
        fs::create_directories(BestsDirectory());
        std::ofstream(BestsDirectory() / "bests.txt") << text;
    }

    std::string BestsText() const { return ReadFile(BestsDirectory() / "bests.txt"); }

    const Vantor::InputRecording Demo = ReadDemo();
};

// A first win sets the bests and keeps the climb; after a restart they are back, and the ghost
// climbs the best run beside a player who barely moves, never touching the player or the player's
// crates.
TEST_F(RaceTest, AWonClimbSetsTheBestsAndItsGhostRacesAfterARestart)
{
    WinWithTheDemo();
    const RunTimer& timer = Layer().GetRunTimer();
    const uint64_t time = timer.GetSteps();
    EXPECT_TRUE(timer.IsFinished());
    EXPECT_GT(time, 60u);
    EXPECT_LT(time, Demo.CountSteps());
    EXPECT_TRUE(Layer().GetRunResult()->NewBest);
    EXPECT_FALSE(Layer().GetRunResult()->PreviousBest);
    std::string expected = "run=" + std::to_string(time) + "\n";
    for (int i = 0; i < 4; ++i)
        expected += "package" + std::to_string(i + 1) + "=" + std::to_string(*timer.GetSplit(i)) + "\n";
    EXPECT_NE(BestsText().find(expected), std::string::npos) << BestsText();
    EXPECT_TRUE(fs::exists(BestsDirectory() / "best-run.txt"));

    StartGame();
    EXPECT_EQ(Layer().GetBests().GetTimes().Run, time);
    ASSERT_NE(Layer().GetGhost(), nullptr);
    const Ghost& ghost = *Layer().GetGhost();

    // The ghost waits for the player's first move, while everything settles.
    RunFrames(10, LongFrame);
    const glm::vec3 waiting = ghost.GetCharacter().GetPosition();
    RunFrames(10, LongFrame);
    EXPECT_EQ(ghost.GetCharacter().GetPosition(), waiting);
    EXPECT_FALSE(Layer().GetRunTimer().HasStarted());
    const auto cubePositions = [this] {
        std::vector<glm::vec3> positions;
        for (const btRigidBody* cube : Layer().GetDynamicCubes().GetBodies())
            positions.push_back(Vantor::ToGlm(cube->getWorldTransform().getOrigin()));
        return positions;
    };
    const std::vector<glm::vec3> cubesAtRest = cubePositions();

    const glm::vec3 playerAtStart = Layer().GetPlayer().GetPosition();
    Input.Press(GLFW_KEY_W);
    RunFrames(1, 1.0f / 60.0f);
    Input.Release(GLFW_KEY_W);
    ASSERT_TRUE(RunUntil([&] { return ghost.IsFinished(); }, time / 15 + 60));
    EXPECT_LE(Layer().GetRunTimer().GetSteps(), time + 15); // the frame it finished in ran on

    // The ghost climbed to the fourth package, through the player's place at the start.
    EXPECT_GT(ghost.GetCharacter().GetPosition().y, DesignTower().Packages[3].ZoneCentre.y - 3.0f);
    const glm::vec3 player = Layer().GetPlayer().GetPosition();
    EXPECT_LT(glm::distance(player, playerAtStart), 0.5f);
    EXPECT_EQ(Layer().GetLives(), 3);
    const std::vector<glm::vec3> cubes = cubePositions();
    for (size_t i = 0; i < cubes.size(); ++i)
        EXPECT_LT(glm::distance(cubes[i], cubesAtRest[i]), 0.01f) << "cube " << i;
}

// Racing its own recording, the ghost is where the player is after every step.
TEST_F(RaceTest, TheGhostFollowsItsRecordingStepForStep)
{
    PrepareRun();
    fs::create_directories(BestsDirectory());
    fs::copy_file(fs::current_path() / DemoRecording, BestsDirectory() / "best-run.txt");
    GhostProbe* probe = nullptr;
    WinWithTheDemo(true, &probe);
    ASSERT_GT(probe->Player.size(), 60u);
    EXPECT_GT(glm::distance(probe->Player.front(), probe->Player.back()), 20.0f);
    for (size_t step = 0; step < probe->Player.size(); ++step)
        ASSERT_EQ(probe->Ghost[step], probe->Player[step]) << "step " << step;
}

// A demo's win shows its time against the bests but never writes one, nor its climb.
TEST_F(RaceTest, TheDemosWinShowsItsTimeAndWritesNothing)
{
    PrepareRun();
    WriteBests("vantor-bests 1\nrun=1\n");
    const std::string before = BestsText();
    WinWithTheDemo(false);
    const RunResult& result = *Layer().GetRunResult();
    EXPECT_EQ(result.Time, Layer().GetRunTimer().GetSteps());
    EXPECT_FALSE(result.NewBest);
    EXPECT_EQ(result.PreviousBest, 1u);
    EXPECT_EQ(BestsText(), before);
    EXPECT_FALSE(fs::exists(BestsDirectory() / "best-run.txt"));
}

// Against bests set by another climb: the faster whole run replaces the run's best and its
// recording, while a split the other climb did better stays.
TEST_F(RaceTest, AFasterClimbReplacesTheBestButNotASplitItLost)
{
    PrepareRun();
    WriteBests("vantor-bests 1\nrun=99999\npackage1=2\npackage2=99999\n");
    WinWithTheDemo();
    const RunTimer& timer = Layer().GetRunTimer();
    EXPECT_TRUE(Layer().GetRunResult()->NewBest);
    EXPECT_EQ(Layer().GetRunResult()->PreviousBest, 99999u);
    const BestTimes expected{timer.GetSteps(), {2, timer.GetSplit(1), timer.GetSplit(2), timer.GetSplit(3)}};
    std::string error;
    EXPECT_EQ(ParseBestTimes(BestsText(), error), expected) << error;
    EXPECT_TRUE(fs::exists(BestsDirectory() / "best-run.txt"));
}

// The ghost is on once a best climb exists, unless the settings turn it off.
TEST_F(RaceTest, TheGhostSettingTurnsItOff)
{
    PrepareRun(std::string(TinyWindowSettings) + "[game]\nghost = false\n");
    fs::create_directories(BestsDirectory());
    fs::copy_file(fs::current_path() / DemoRecording, BestsDirectory() / "best-run.txt");
    StartGame();
    EXPECT_TRUE(Layer().GetBests().GetBestRun());
    EXPECT_EQ(Layer().GetGhost(), nullptr);
    RunFrames(2);
}

// A damaged bests file is named in a warning and kept aside; the game starts and plays without it.
TEST_F(RaceTest, ADamagedBestsFileIsSetAsideAndTheGamePlaysOn)
{
    PrepareRun();
    WriteBests("vantor-bests 1\nrun=soon\n");
    StdoutCapture capture;
    StartGame();
    const std::string output = capture.Finish();
    const fs::path path = BestsDirectory() / "bests.txt";
    EXPECT_NE(output.find("Bests file " + path.string()), std::string::npos) << output;
    EXPECT_EQ(ReadFile(path.string() + ".damaged"), "vantor-bests 1\nrun=soon\n");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(Layer().GetBests().GetTimes().Run);
    EXPECT_EQ(Layer().GetGhost(), nullptr);

    Input.Press(GLFW_KEY_W);
    RunFrames(30);
    EXPECT_EQ(Layer().GetRunTimer().GetSteps(), 30u);
}

// The clock counts simulation steps, whatever the frame rate, and none while paused: a second of
// game time is a second on the clock at 240, 4 and 60 frames per second.
TEST_F(RaceTest, TheClockCountsStepsNotFramesAndAPauseAddsNothing)
{
    StartGame();
    const RunTimer& timer = Layer().GetRunTimer();
    RunFrames(10);
    EXPECT_FALSE(timer.HasStarted());

    Input.Press(GLFW_KEY_W);
    RunFrames(1);
    const uint64_t started = TheGame->GetFrameClock().GetSteps() - 1;
    const auto stepsSinceStart = [&] { return TheGame->GetFrameClock().GetSteps() - started; };
    for (const float frameTime : {1.0f / 240.0f, 1.0f / 4.0f, 1.0f / 60.0f}) {
        const uint64_t before = timer.GetSteps();
        RunFrames(static_cast<int>(1.0f / frameTime + 0.5f), frameTime);
        EXPECT_NEAR(static_cast<double>(timer.GetSteps() - before), 60.0, 1.0) << frameTime;
        EXPECT_EQ(timer.GetSteps(), stepsSinceStart()) << frameTime;

        PressKey(GLFW_KEY_P);
        RunFrames(20, frameTime);
        PressKey(GLFW_KEY_P);
        RunFrames(1, 0.0f);
        EXPECT_EQ(timer.GetSteps(), stepsSinceStart()) << frameTime;
    }
    EXPECT_NEAR(static_cast<double>(timer.GetSteps()), 181.0, 3.0);
}

} // namespace
