#include "GameFixture.h"

#include "CommandLine.h"
#include "Core/InputRecording.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The recorded climb of --demo, from the build's assets.
Vantor::InputRecording ReadDemo()
{
    std::string error;
    std::optional<Vantor::InputRecording> recording =
        Vantor::ReadInputRecording(std::filesystem::current_path() / DemoRecording, error);
    EXPECT_TRUE(recording) << error;
    return recording.value_or(Vantor::InputRecording{});
}

class ReplayTest : public GameTest {
protected:
    // Plays `recording` in a new game, with frames taking the times of `frameTimes` in turn, until
    // `steps` simulation steps have run, and then one second more. Returns where the character was
    // after each step.
    std::vector<glm::vec3> Play(const Vantor::InputRecording& recording, const std::vector<float>& frameTimes,
                                size_t steps, const std::string& playerSettings = "")
    {
        Vantor::InputReplay replay(recording);
        PrepareRun();
        std::filesystem::create_directories(PlayerSettingsPath().parent_path());
        std::ofstream(PlayerSettingsPath()) << playerSettings;
        ShowControlsCard = true;
        StartGame();
        Layer().WatchReplay(true);
        EXPECT_FALSE(Layer().GetControlsCard().IsShown());
        auto probe = std::make_unique<StepProbe>(Layer());
        const StepProbe& positions = *probe;
        TheGame->PushLayer(std::move(probe));

        Collected.clear();
        for (size_t frame = 0; positions.Positions.size() < steps + 60; ++frame) {
            RunFrames(1, frameTimes[frame % frameTimes.size()]);
            for (int package = 0; package < 4; ++package) {
                if (Layer().IsPackageCollected(package) &&
                    std::find(Collected.begin(), Collected.end(), package) == Collected.end())
                    Collected.push_back(package);
            }
        }
        std::vector<glm::vec3> run = positions.Positions;
        Won = Layer().GetPackagesCollected() == 4 && !Layer().IsGameLost() && Layer().GetLives() == 3;
        StopGame();
        run.resize(steps);
        return run;
    }

    // The packages in the order the last Play collected them, and whether it ended won with
    // no life lost.
    std::vector<int> Collected;
    bool Won = false;
};

// The recorded climb goes from the start through the four packages, in order, without losing
// a life, and ends with the game won.
TEST_F(ReplayTest, TheRecordedClimbCollectsTheFourPackagesInOrderAndWins)
{
    const Vantor::InputRecording demo = ReadDemo();
    ASSERT_GT(demo.CountSteps(), 0u);
    Play(demo, {4.0f / 60.0f}, demo.CountSteps()); // four steps a frame keeps the run short
    EXPECT_EQ(Collected, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(Won);
}

// However the frames fall, the same recording gives the same run, step for step.
TEST_F(ReplayTest, ARecordingPlaysTheSameStepForStepAt4And60And240FramesPerSecond)
{
    const Vantor::InputRecording demo = ReadDemo();
    constexpr size_t Steps = 360; // the first 6 s: the drop onto the first container, walking and turning
    const std::vector<glm::vec3> at60 = Play(demo, {1.0f / 60.0f}, Steps);
    const std::vector<glm::vec3> at4 = Play(demo, {1.0f / 4.0f}, Steps);
    const std::vector<glm::vec3> at240 = Play(demo, {1.0f / 240.0f}, Steps);

    // The run goes somewhere: it is not a robot standing still.
    EXPECT_GT(glm::length(at60.back() - at60.front()), 5.0f);
    for (size_t step = 0; step < Steps; ++step) {
        ASSERT_EQ(at4[step], at60[step]) << "step " << step;
        ASSERT_EQ(at240[step], at60[step]) << "step " << step;
    }
}

// A player who walks with other keys and turns the mouse faster watches the same demo.
TEST_F(ReplayTest, TheDemoPlaysWithTheDefaultKeysAndLookWhateverThePlayerChose)
{
    const Vantor::InputRecording demo = ReadDemo();
    constexpr size_t Steps = 360;
    const std::vector<glm::vec3> defaults = Play(demo, {4.0f / 60.0f}, Steps);
    const std::vector<glm::vec3> rebound =
        Play(demo, {4.0f / 60.0f}, Steps, "[input]\nmouse_sensitivity = 3\n[keys]\nforward = I\njump = J\n");
    EXPECT_EQ(rebound, defaults);
}

// Long and short frames in turn, and stalls the clock cuts to a quarter second.
TEST_F(ReplayTest, TheRecordedClimbWinsTheSameAtAnUnevenFrameRate)
{
    const Vantor::InputRecording demo = ReadDemo();
    ASSERT_GT(demo.CountSteps(), 0u);
    Play(demo, {0.1f, 0.004f, 0.07f, 0.02f, 1.0f, 0.031f}, demo.CountSteps());
    EXPECT_EQ(Collected, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(Won);
}

} // namespace
