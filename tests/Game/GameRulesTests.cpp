#include "GameFixture.h"

#include "DynamicCubes.h"
#include "Level.h"
#include "StdoutCapture.h"
#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace {

const glm::vec3 StartPosition(-2.28f, 8.0f, -5.04f);

glm::vec3 CubePosition(const MainLayer& layer, size_t cube)
{
    return Vantor::ToGlm(layer.GetDynamicCubes().GetBodies()[cube]->getWorldTransform().getOrigin());
}

// Each line occurs in the log, each after the one before it.
void ExpectLinesInOrder(const std::string& log, std::initializer_list<const char*> lines)
{
    size_t previous = std::string::npos;
    for (const char* line : lines) {
        const size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
        if (previous != std::string::npos) {
            EXPECT_LT(previous, at) << line << "\n" << log;
        }
        previous = at;
    }
}

// The largest distance of any cube from its spawn place.
float LargestCubeDisplacement(const MainLayer& layer)
{
    float largest = 0.0f;
    for (size_t i = 0; i < DesignTower().Cubes.size(); ++i)
        largest = std::max(largest, glm::distance(CubePosition(layer, i), DesignTower().Cubes[i].Position));
    return largest;
}

TEST_F(GameTest, StartsWithThreeLivesNoPackagesAndTheCharacterAtTheStart)
{
    StartGame();
    RunFrames(2);

    EXPECT_EQ(Layer().GetLives(), 3);
    EXPECT_FALSE(Layer().IsGameLost());
    EXPECT_EQ(Layer().GetPackagesCollected(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Layer().IsPackageCollected(i));
    EXPECT_TRUE(Layer().IsHUDShown());
    EXPECT_FALSE(Layer().IsFreeCameraMode());
    EXPECT_EQ(Layer().GetWindowWidth(), 96u);
    EXPECT_EQ(Layer().GetWindowHeight(), 64u);
    EXPECT_EQ(Layer().GetDynamicCubes().GetBodies().size(), 8u);
    EXPECT_EQ(Layer().GetDynamicCubes().GetObjects().size(), 8u);
    EXPECT_LT(LargestCubeDisplacement(Layer()), 0.1f);

    const glm::vec3 player = Layer().GetPlayer().GetPosition();
    EXPECT_NEAR(player.x, StartPosition.x, 1e-3f);
    EXPECT_NEAR(player.z, StartPosition.z, 1e-3f);
    EXPECT_NEAR(player.y, StartPosition.y, 0.1f);
    // The follow camera sits behind and above the character, at most 10 away.
    const glm::vec3 eye = Layer().GetFollowCamera().GetPosition();
    EXPECT_GT(eye.y, player.y);
    EXPECT_LE(glm::distance(eye, player), 10.0f + 1e-3f);
}

TEST_F(GameTest, WalkingOffTheStartContainerCostsALifeAndResetsTheLevel)
{
    StartGame();
    // Land on the first container, then walk forward off its edge.
    RunFrames(40);
    EXPECT_LT(Layer().GetPlayer().GetPosition().y, 7.0f);
    EXPECT_EQ(Layer().GetLives(), 3);

    StdoutCapture capture;
    Input.Press(GLFW_KEY_W);
    float cubesMoved = 0.0f;
    ASSERT_TRUE(RunFramesUntil(
        [&] {
            if (Layer().GetLives() == 3)
                cubesMoved = LargestCubeDisplacement(Layer());
            return Layer().GetLives() < 3;
        },
        400));
    Input.Release(GLFW_KEY_W);
    // The cubes had fallen from their spawn places; the lost life put all eight back, at rest.
    EXPECT_GT(cubesMoved, 0.5f);
    ASSERT_EQ(Layer().GetDynamicCubes().GetBodies().size(), 8u);
    EXPECT_LT(LargestCubeDisplacement(Layer()), 0.05f);
    for (const btRigidBody* body : Layer().GetDynamicCubes().GetBodies())
        EXPECT_LT(body->getLinearVelocity().length(), 0.5f);

    RunFrames(1);
    const std::string log = capture.Finish();
    EXPECT_EQ(Layer().GetLives(), 2);
    EXPECT_FALSE(Layer().IsGameLost());
    EXPECT_EQ(CountOccurrences(log, "Game: 2 lives left!"), 1) << log;
    EXPECT_EQ(CountOccurrences(log, "You lost the game!"), 0);

    // Back at the start, at rest: the fall's speed is gone.
    const glm::vec3 player = Layer().GetPlayer().GetPosition();
    EXPECT_NEAR(player.x, StartPosition.x, 0.05f);
    EXPECT_NEAR(player.z, StartPosition.z, 0.05f);
    EXPECT_LE(player.y, StartPosition.y);
    EXPECT_GT(player.y, StartPosition.y - 0.1f);
    EXPECT_GT(Layer().GetPlayer().GetBody()->getLinearVelocity().y(), -1.0f);
}

// A respawn starts at rest, so the robot comes down on the container as it does at the start of
// a game, not driven into its top by the speed of the fall.
TEST_F(GameTest, ARespawnedRobotLandsAsGentlyAsAtTheStart)
{
    StartGame();
    const auto lowestOverFrames = [&](int frames) {
        float lowest = Layer().GetPlayer().GetPosition().y;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            lowest = std::min(lowest, Layer().GetPlayer().GetPosition().y);
        }
        return lowest;
    };
    const float lowestAtStart = lowestOverFrames(90);
    ASSERT_TRUE(Layer().GetPlayer().IsOnGround());
    const float standing = Layer().GetPlayer().GetPosition().y;

    // Falling as fast as from the top of the tower.
    Layer().GetPlayer().GetBody()->setLinearVelocity(btVector3(0.0f, -37.0f, 0.0f));
    PlacePlayer(InsideDeathZone);
    ASSERT_TRUE(RunFramesUntil([&] { return Layer().GetLives() < 3; }, 5));
    EXPECT_LT(Layer().GetPlayer().GetBody()->getLinearVelocity().length(), 1.0f);
    EXPECT_NEAR(lowestOverFrames(90), lowestAtStart, 0.02f);
    EXPECT_NEAR(Layer().GetPlayer().GetPosition().y, standing, 0.02f);
}

// The HUD's lines count down the lives and up the packages as they change.
TEST_F(GameTest, TheHudLinesReadTheLivesLeftAndThePackagesCollected)
{
    StartGame();
    RunFrames(2);
    std::array<char, 64> buffer;
    const auto line = [&](HudLine which) { return std::string(Layer().FormatHudLine(which, buffer)); };
    EXPECT_EQ(line(HudLine::Lives), "Lives left: 3");
    EXPECT_EQ(line(HudLine::Packages), "Packages collected: 0/4");

    LoseLifeByFalling();
    EXPECT_EQ(line(HudLine::Lives), "Lives left: 2");
    EXPECT_EQ(line(HudLine::Packages), "Packages collected: 0/4");

    PlacePlayer(DesignTower().Packages[1].ZoneCentre);
    ASSERT_TRUE(RunFramesUntil([&] { return Layer().IsPackageCollected(1); }, 3));
    EXPECT_EQ(line(HudLine::Lives), "Lives left: 2");
    EXPECT_EQ(line(HudLine::Packages), "Packages collected: 1/4");
}

TEST_F(GameTest, ThreeFallsLoseTheGameAndLeaveTheCharacterFalling)
{
    StartGame();
    RunFrames(2);

    StdoutCapture capture;
    LoseLifeByFalling();
    LoseLifeByFalling();
    LoseLifeByFalling();
    EXPECT_EQ(Layer().GetLives(), 0);
    EXPECT_TRUE(Layer().IsGameLost());

    // Nobody respawns it: it keeps falling, and further frames in the zone cost nothing.
    const float heightAtLoss = Layer().GetPlayer().GetPosition().y;
    RunFrames(20);
    EXPECT_LT(Layer().GetPlayer().GetPosition().y, heightAtLoss - 1.0f);
    EXPECT_EQ(Layer().GetLives(), 0);
    EXPECT_TRUE(Layer().IsGameLost());

    const std::string log = capture.Finish();
    ASSERT_NO_FATAL_FAILURE(
        ExpectLinesInOrder(log, {"Game: 2 lives left!", "Game: 1 lives left!", "Game: You lost the game!"}));
    EXPECT_EQ(CountOccurrences(log, "lives left!"), 2);
    EXPECT_EQ(CountOccurrences(log, "You lost the game!"), 1);
}

TEST_F(GameTest, PackagesAreCollectedOnceEachAndAFallRespawnsAtTheHighest)
{
    StartGame();
    RunFrames(2);
    StdoutCapture capture;

    const auto collect = [&](int package) {
        PlacePlayer(DesignTower().Packages[package].ZoneCentre);
        return RunFramesUntil([&] { return Layer().IsPackageCollected(package); }, 3);
    };
    ASSERT_TRUE(collect(0));
    RunFrames(5); // still inside the zone for a while: nothing more is collected
    ASSERT_TRUE(collect(2));
    EXPECT_EQ(Layer().GetPackagesCollected(), 2);
    EXPECT_FALSE(Layer().IsPackageCollected(1));
    EXPECT_FALSE(Layer().IsPackageCollected(3));

    // A fall returns the character to the highest package collected, inside that package's zone.
    LoseLifeByFalling();
    RunFrames(1);
    const glm::vec3 player = Layer().GetPlayer().GetPosition();
    EXPECT_NEAR(player.x, DesignTower().Packages[2].RespawnPoint.x, 0.05f);
    EXPECT_NEAR(player.z, DesignTower().Packages[2].RespawnPoint.z, 0.05f);
    EXPECT_NEAR(player.y, DesignTower().Packages[2].RespawnPoint.y, 1.0f);
    RunFrames(3);
    EXPECT_EQ(Layer().GetPackagesCollected(), 2);

    ASSERT_TRUE(collect(1));
    EXPECT_EQ(Layer().GetPackagesCollected(), 3);
    ASSERT_TRUE(collect(3));
    EXPECT_EQ(Layer().GetPackagesCollected(), 4);
    EXPECT_FALSE(Layer().IsGameLost());

    const std::string log = capture.Finish();
    // The placeholder is the package's index, not the count so far.
    ASSERT_NO_FATAL_FAILURE(
        ExpectLinesInOrder(log, {"Game: You have collected Package 0", "Game: You have collected Package 2",
                                 "Game: You have collected Package 1", "Game: You have collected Package 3"}));
    EXPECT_EQ(CountOccurrences(log, "You have collected Package"), 4) << log;
    EXPECT_EQ(CountOccurrences(log, "Game: 2 lives left!"), 1) << log;
}

TEST_F(GameTest, AfterWinningAFallStillCostsALife)
{
    StartGame();
    RunFrames(2);
    CollectAllPackages();
    ASSERT_EQ(Layer().GetPackagesCollected(), 4);

    LoseLifeByFalling();
    EXPECT_EQ(Layer().GetLives(), 2);
    EXPECT_EQ(Layer().GetPackagesCollected(), 4);
}

} // namespace
