#include "GameFixture.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

// The frame times of one way of running the game, cycled; `Stall`, when set,
// replaces the frame at that index of the run once.
struct FramePattern {
    const char* Name;
    std::vector<float> FrameTimes;
    int StallFrame = -1;
    float Stall = 0.0f;
};

void PrintTo(const FramePattern& pattern, std::ostream* out)
{
    *out << pattern.Name;
}

// The game at 60 frames per second, as it has always played: what one jump from the start
// container rises, and how far the body moves in the 30 steps of holding W for half a second
// from rest.
constexpr float JumpRiseAt60 = 3.50f;
constexpr float WalkedIn30StepsAt60 = 3.16f;

class FrameRateTest : public GameTest, public ::testing::WithParamInterface<FramePattern> {
protected:
    void SetUp() override
    {
        StartGame();
        auto probe = std::make_unique<StepProbe>(Layer());
        Probe = probe.get();
        TheGame->PushLayer(std::move(probe));
    }

    // Runs frames of the pattern until at least `steps` more simulation steps have run.
    void RunSteps(size_t steps)
    {
        const size_t target = Probe->Positions.size() + steps;
        while (Probe->Positions.size() < target) {
            const FramePattern& pattern = GetParam();
            float frameTime = pattern.FrameTimes[Frame % pattern.FrameTimes.size()];
            if (Frame == static_cast<size_t>(pattern.StallFrame))
                frameTime = pattern.Stall;
            ++Frame;
            RunFrames(1, frameTime);
        }
    }

    StepProbe* Probe = nullptr;
    size_t Frame = 0;
};

TEST_P(FrameRateTest, PlaysTheSameAsAt60FramesPerSecond)
{
    RunSteps(60); // land on the start container and come to rest

    // A jump: the highest point of the next second, above where it stood.
    size_t from = Probe->Positions.size();
    const float standing = Probe->Positions.back().y;
    Input.Press(GLFW_KEY_SPACE);
    RunSteps(60);
    Input.Release(GLFW_KEY_SPACE);
    float highest = standing;
    for (size_t step = from; step < from + 60; ++step)
        highest = std::max(highest, Probe->Positions[step].y);
    const float rise = highest - standing;
    RunSteps(60);

    // Half a second of W from rest.
    from = Probe->Positions.size();
    const glm::vec3 rest = Probe->Positions.back();
    Input.Press(GLFW_KEY_W);
    RunSteps(30);
    Input.Release(GLFW_KEY_W);
    const glm::vec3 walkedTo = Probe->Positions[from + 29];
    const float walked = glm::length(glm::vec2(walkedTo.x - rest.x, walkedTo.z - rest.z));

    // 60 pixels of cursor motion to the right.
    const float heading = Probe->Headings.back();
    Input.MoveCursor(60.0f, 0.0f);
    RunSteps(2);
    const float turn = Probe->Headings.back() - heading;

    // One fall into the region below the level.
    const int lives = Layer().GetLives();
    PlacePlayer(InsideDeathZone);
    RunSteps(60);
    const int livesLost = lives - Layer().GetLives();

    std::cout << GetParam().Name << ": lives lost by one fall " << livesLost << ", jump rise " << rise
              << " m, walked in 0.5 s " << walked << " m, turn for 60 px " << turn << " degrees\n";
    EXPECT_EQ(livesLost, 1);
    EXPECT_NEAR(rise, JumpRiseAt60, JumpRiseAt60 * 0.02f);
    EXPECT_NEAR(walked, WalkedIn30StepsAt60, WalkedIn30StepsAt60 * 0.02f);
    EXPECT_NEAR(turn, -20.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Patterns, FrameRateTest,
    ::testing::Values(
        FramePattern{"Fps4", {1.0f / 4.0f}},
        FramePattern{"Fps30", {1.0f / 30.0f}},
        FramePattern{"Fps60", {1.0f / 60.0f}},
        FramePattern{"Fps144", {1.0f / 144.0f}},
        FramePattern{"Fps240", {1.0f / 240.0f}},
        // Long and short frames alternating, and once a whole second lost to a stall.
        FramePattern{"Uneven", {0.05f, 0.004f, 0.031f, 0.002f}, 7, 1.0f}),
    [](const ::testing::TestParamInfo<FramePattern>& info) { return info.param.Name; });

} // namespace
