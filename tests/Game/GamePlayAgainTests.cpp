// Playing again without restarting the program: R, or the south button, once the game is over.
#include "GameFixture.h"

#include "DynamicCubes.h"
#include "Level.h"
#include "StdoutCapture.h"
#include "World/Character.h"
#include "World/Physics.h"

#include <GLFW/glfw3.h>

#include <vector>

namespace {

class PlayAgain : public GameTest {
protected:
    // Where the robot and every cube are after each frame of the next second.
    std::vector<glm::vec3> FirstSecond()
    {
        std::vector<glm::vec3> points;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            points.push_back(Vantor::ToGlm(Layer().GetPlayer().GetBody()->getWorldTransform().getOrigin()));
            for (const btRigidBody* cube : Layer().GetDynamicCubes().GetBodies())
                points.push_back(Vantor::ToGlm(cube->getWorldTransform().getOrigin()));
        }
        return points;
    }

    void ExpectTheStartState()
    {
        EXPECT_EQ(Layer().GetLives(), 3);
        EXPECT_FALSE(Layer().IsGameLost());
        EXPECT_FALSE(Layer().IsGameOver());
        EXPECT_EQ(Layer().GetPackagesCollected(), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(Layer().IsPackageCollected(i));
        const Vantor::Character& player = Layer().GetPlayer();
        EXPECT_EQ(player.GetPosition(), glm::vec3(-2.28f, 8.0f, -5.04f));
        EXPECT_EQ(Vantor::ToGlm(player.GetBody()->getLinearVelocity()), glm::vec3(0.0f));
        EXPECT_EQ(player.GetHeading(), 0.1f);
        ASSERT_EQ(Layer().GetDynamicCubes().GetBodies().size(), DesignTower().Cubes.size());
        for (size_t i = 0; i < DesignTower().Cubes.size(); ++i) {
            const btRigidBody* cube = Layer().GetDynamicCubes().GetBodies()[i];
            EXPECT_EQ(Vantor::ToGlm(cube->getWorldTransform().getOrigin()), DesignTower().Cubes[i].Position);
            EXPECT_EQ(Vantor::ToGlm(cube->getLinearVelocity()), glm::vec3(0.0f));
        }
    }
};

// After a loss, R gives back everything a fresh start has, and the game then plays exactly as a
// fresh one does.
TEST_F(PlayAgain, RAfterALossRestoresTheStartState)
{
    StartGame();
    const std::vector<glm::vec3> fresh = FirstSecond();

    // R does nothing while the game is on.
    PlacePlayer(DesignTower().Packages[0].ZoneCentre);
    RunFrames(3);
    ASSERT_EQ(Layer().GetPackagesCollected(), 1);
    EXPECT_TRUE(PressKey(GLFW_KEY_R));
    EXPECT_EQ(Layer().GetPackagesCollected(), 1);

    Input.Press(GLFW_KEY_D);
    Input.MoveCursor(200.0f, 40.0f);
    for (int fall = 0; fall < 3; ++fall)
        LoseLifeByFalling();
    RunFrames(10);
    Input.Release(GLFW_KEY_D);
    ASSERT_TRUE(Layer().IsGameLost());

    StdoutCapture capture;
    EXPECT_TRUE(PressKey(GLFW_KEY_R));
    EXPECT_EQ(CountOccurrences(capture.Finish(), "Game: A new game begins"), 1);
    ExpectTheStartState();

    const std::vector<glm::vec3> again = FirstSecond();
    ASSERT_EQ(again.size(), fresh.size());
    // The robot retraces its fall exactly. The cubes tumble against each other and the tower; the
    // physics' broadphase, which keeps its own order of what it has seen, may pair them up in
    // another order than the first time, which moves them by a fraction of a millimetre.
    for (size_t i = 0; i < fresh.size(); ++i)
        ASSERT_LT(glm::distance(again[i], fresh[i]), i % (DesignTower().Cubes.size() + 1) == 0 ? 1e-6f : 1e-3f) << i;
}

// With a pad, the south button plays again after a win; the press does not also jump.
TEST_F(PlayAgain, SouthButtonAfterAWinRestoresTheStartState)
{
    StartGame();
    RunFrames(2);
    CollectAllPackages();
    ASSERT_TRUE(Layer().IsGameOver());

    Vantor::GamepadState pad;
    pad.Connected = true;
    pad.Buttons[GLFW_GAMEPAD_BUTTON_A] = true;
    Input.SetGamepad(pad);
    RunFrames(1); // the press arrives at the end of this frame
    ExpectTheStartState();

    // Still held as the robot lands: it stays down.
    RunFrames(90);
    EXPECT_TRUE(Layer().GetPlayer().IsOnGround());
    EXPECT_LT(std::abs(Layer().GetPlayer().GetBody()->getLinearVelocity().y()), 0.5f);
}

} // namespace
