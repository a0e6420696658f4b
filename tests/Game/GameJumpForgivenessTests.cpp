#include "GameFixture.h"

#include "Core/InputRecording.h"
#include "World/Character.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <vector>

namespace {

// What the character did in each simulation step.
struct StepLog {
    std::vector<bool> OnGround;
    std::vector<bool> Jumped;

    int FirstStep(bool onGround, int from = 0) const
    {
        for (int i = from; i < static_cast<int>(OnGround.size()); ++i)
            if (OnGround[i] == onGround)
                return i;
        return -1;
    }
    bool JumpedFrom(int from) const { return std::find(Jumped.begin() + from, Jumped.end(), true) != Jumped.end(); }
};

// Logs the game's character after every simulation step.
class JumpProbe final : public Vantor::Layer {
public:
    explicit JumpProbe(const MainLayer& game) : Layer("jump probe"), Game(game) {}

    void OnFixedUpdate(Vantor::Timestep) override
    {
        Log.OnGround.push_back(Game.GetPlayer().IsOnGround());
        Log.Jumped.push_back(Game.GetPlayer().HasJumped());
    }

    const MainLayer& Game;
    StepLog Log;
};

constexpr int Steps = 200;
constexpr int SettleSteps = 90; // the drop onto the first container at the start, and rest

// Input step by step: from `walkFrom` on W is held (the start faces off the first container's
// end), and Space at step `jumpAt` alone.
Vantor::InputRecording Recording(int walkFrom, int jumpAt)
{
    Vantor::InputRecording recording;
    for (int step = 0; step < Steps; ++step) {
        Vantor::InputState state;
        state.Keys.set(GLFW_KEY_W, walkFrom >= 0 && step >= walkFrom);
        state.Keys.set(GLFW_KEY_SPACE, step == jumpAt);
        recording.Runs.push_back({state, 1});
    }
    return recording;
}

class JumpForgivenessGameTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    // The recording played in a new game at the parameter's frame rate; what each step did.
    StepLog Play(const Vantor::InputRecording& recording)
    {
        Vantor::InputReplay replay(recording);
        StartGame();
        auto probe = std::make_unique<JumpProbe>(Layer());
        const JumpProbe& played = *probe;
        TheGame->PushLayer(std::move(probe));
        while (played.Log.OnGround.size() < Steps)
            RunFrames(1, 1.0f / static_cast<float>(GetParam()));
        StepLog log = played.Log;
        StopGame();
        log.OnGround.resize(Steps);
        log.Jumped.resize(Steps);
        return log;
    }
};

// Both windows are counted in steps, so they hold to the step whatever the frame rate.
TEST_P(JumpForgivenessGameTest, CoyoteTimeAndTheJumpBufferHoldToTheStepAtAnyFrameRate)
{
    // The jump buffer, on the drop at the start.
    const StepLog drop = Play(Recording(-1, -1));
    const int landing = drop.FirstStep(true);
    ASSERT_GT(landing, Vantor::Character::JumpBufferSteps + 1);
    EXPECT_TRUE(Play(Recording(-1, landing - Vantor::Character::JumpBufferSteps)).Jumped[landing]);
    EXPECT_FALSE(Play(Recording(-1, landing - Vantor::Character::JumpBufferSteps - 1)).JumpedFrom(0));

    // Coyote time, walking off the end of the first container.
    const StepLog walkOff = Play(Recording(SettleSteps, -1));
    const int lastStanding = walkOff.FirstStep(false, SettleSteps) - 1;
    ASSERT_GT(lastStanding, SettleSteps);
    const int limit = lastStanding + Vantor::Character::CoyoteSteps;
    EXPECT_TRUE(Play(Recording(SettleSteps, limit)).Jumped[limit]);
    EXPECT_FALSE(Play(Recording(SettleSteps, limit + 1)).JumpedFrom(SettleSteps));
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, JumpForgivenessGameTest, ::testing::Values(4, 60, 240),
                         [](const ::testing::TestParamInfo<int>& info) { return "Fps" + std::to_string(info.param); });

} // namespace
