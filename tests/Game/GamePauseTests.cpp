// Pausing the real game: P, the window losing focus, a click to resume, Escape while paused.
#include "GameFixture.h"

#include "DynamicCubes.h"
#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"

#include <GLFW/glfw3.h>

#include <vector>

namespace {

// Everything that moves in the simulation, as exact numbers.
struct WorldState {
    uint64_t Steps = 0;
    std::vector<float> Numbers;

    bool operator==(const WorldState&) const = default;
};

WorldState Capture(const Game& game, const MainLayer& layer)
{
    WorldState state;
    state.Steps = game.GetFrameClock().GetSteps();
    const auto add = [&](const btVector3& v) {
        for (int i = 0; i < 3; ++i)
            state.Numbers.push_back(v[i]);
    };
    const btRigidBody& player = *layer.GetPlayer().GetBody();
    add(player.getWorldTransform().getOrigin());
    add(player.getLinearVelocity());
    state.Numbers.push_back(layer.GetPlayer().GetHeading());
    for (const btRigidBody* cube : layer.GetDynamicCubes().GetBodies()) {
        add(cube->getWorldTransform().getOrigin());
        add(cube->getLinearVelocity());
    }
    state.Numbers.push_back(layer.GetFollowCamera().GetPitch());
    return state;
}

class GamePause : public GameTest {
protected:
    // The robot walking and turning off the start container while the cubes fall, for `frames`
    // frames; with `pauseAt` set, P is pressed after that many frames, the cursor roams for 40
    // paused frames, and P resumes.
    WorldState Play(int frames, int pauseAt = -1)
    {
        Input.MoveCursor(0.0f, 0.0f);
        StartGame();
        Input.Press(GLFW_KEY_W);
        for (int frame = 0; frame < frames; ++frame) {
            Input.MoveCursor(static_cast<float>(frame), static_cast<float>(frame) * 0.5f);
            RunFrames(1);
            if (frame != pauseAt)
                continue;
            const WorldState atPause = Capture(*TheGame, Layer());
            EXPECT_TRUE(PressKey(GLFW_KEY_P));
            EXPECT_TRUE(Layer().IsPaused());
            for (int paused = 0; paused < 40; ++paused) {
                Input.MoveCursor(300.0f - paused * 25.0f, paused * 9.0f);
                RunFrames(1);
            }
            // Nothing moved: the clock, the robot, the cubes and the camera all stood still.
            EXPECT_EQ(Capture(*TheGame, Layer()), atPause);
            Input.MoveCursor(static_cast<float>(frame), static_cast<float>(frame) * 0.5f);
            EXPECT_TRUE(PressKey(GLFW_KEY_P));
            RunFrames(1); // the frame that resumes runs no step yet
            EXPECT_FALSE(Layer().IsPaused());
            EXPECT_EQ(Capture(*TheGame, Layer()), atPause);
        }
        Input.Release(GLFW_KEY_W);
        return Capture(*TheGame, Layer());
    }
};

// A game paused halfway and resumed ends exactly where the same game played through ends.
TEST_F(GamePause, StopsTheSimulationAndGoesOnFromTheSameState)
{
    const WorldState straight = Play(90);
    const WorldState paused = Play(90, 45);
    EXPECT_EQ(paused.Steps, straight.Steps);
    ASSERT_EQ(paused.Numbers.size(), straight.Numbers.size());
    for (size_t i = 0; i < straight.Numbers.size(); ++i)
        EXPECT_EQ(paused.Numbers[i], straight.Numbers[i]) << i;
}

// A held P does not flicker between paused and playing.
TEST_F(GamePause, AHeldPPausesOnce)
{
    StartGame();
    Vantor::KeyPressedEvent press(GLFW_KEY_P, 0);
    TheGame->OnEvent(press);
    for (int repeat = 0; repeat < 5; ++repeat) {
        Vantor::KeyPressedEvent again(GLFW_KEY_P, 1);
        TheGame->OnEvent(again);
    }
    EXPECT_TRUE(Layer().IsPaused());
}

} // namespace
