// The real game on a generated tower: given one at start (as --tower does) or made anew from the
// pause menu, with the tower's own bests beside the design's.
#include "GameFixture.h"

#include "DynamicCubes.h"
#include "LevelChecks.h"
#include "TowerGenerator.h"

#include "World/Character.h"
#include "World/Physics.h"

#include <GLFW/glfw3.h>

namespace {

namespace fs = std::filesystem;

class TowerGame : public GameTest {
protected:
    const Vantor::Menu& Menu() const { return Layer().GetMenu().GetMenu(); }

    // Takes a first step, so the clock runs, then collects the four packages.
    void WinTheTower()
    {
        Input.Press(GLFW_KEY_W);
        RunFrames(2);
        Input.Release(GLFW_KEY_W);
        CollectAllPackages();
        ASSERT_TRUE(Layer().GetRunResult());
    }

    // The robot rests on the top of the tower's first container, under its start.
    void ExpectRestingOnTheFirstTop()
    {
        const Level& level = Layer().GetLevel();
        const int first = ContainerUnder(level, level.PlayerStart.x, level.PlayerStart.z, level.PlayerStart.y);
        ASSERT_GE(first, 0);
        const float top = ContainerBox(level.Containers[static_cast<size_t>(first)]).Max.y;
        const glm::vec3 robot = Vantor::ToGlm(Layer().GetPlayer().GetBody()->getWorldTransform().getOrigin());
        EXPECT_NEAR(robot.y, top + PlayerHeight * 0.5f, 0.05f);
        EXPECT_NEAR(robot.x, level.PlayerStart.x, 0.05f);
        EXPECT_NEAR(robot.z, level.PlayerStart.z, 0.05f);
    }
};

TEST_F(TowerGame, AGivenTowerIsPlayedAndKeepsItsBestsApart)
{
    Tower = GenerateTower(42)->Tower;
    StartGame();
    EXPECT_EQ(Layer().GetLevel().Seed, 42u);
    EXPECT_EQ(Layer().GetDynamicCubes().GetBodies().size(), Tower->Cubes.size());
    RunFrames(90);
    ExpectRestingOnTheFirstTop();

    WinTheTower();
    EXPECT_TRUE(fs::is_regular_file(BestsDirectory() / "bests-tower-42.txt"));
    EXPECT_TRUE(fs::is_regular_file(BestsDirectory() / "best-run-tower-42.txt"));
    EXPECT_FALSE(fs::exists(BestsDirectory() / "bests.txt"));

    // The design's tower has none yet; tower 42 has its best back, and its ghost.
    Tower.reset();
    StartGame();
    EXPECT_FALSE(Layer().GetBests().GetTimes().Run);
    Tower = GenerateTower(42)->Tower;
    StartGame();
    EXPECT_TRUE(Layer().GetBests().GetTimes().Run);
    EXPECT_NE(Layer().GetGhost(), nullptr);
}

TEST_F(TowerGame, NewTowerInThePauseMenuStartsAGeneratedTower)
{
    StartGame();
    LoseLifeByFalling();
    PressKey(GLFW_KEY_P);
    for (int i = 0; i < 4; ++i)
        PressKey(GLFW_KEY_DOWN);
    ASSERT_EQ(Menu().GetFocusedItem().Label, "New tower");
    PressKey(GLFW_KEY_ENTER);
    EXPECT_FALSE(Layer().IsPaused());

    const Level& level = Layer().GetLevel();
    ASSERT_TRUE(level.Seed);
    EXPECT_EQ(level.Name, TowerName(*level.Seed));
    const std::optional<GeneratedTower> same = GenerateTower(*level.Seed);
    ASSERT_TRUE(same);
    EXPECT_EQ(level.Containers.size(), same->Tower.Containers.size());
    EXPECT_EQ(level.PlayerStart, same->Tower.PlayerStart);
    EXPECT_EQ(Layer().GetDynamicCubes().GetBodies().size(), level.Cubes.size());
    EXPECT_EQ(Layer().GetLives(), MainLayer::StartingLives);
    EXPECT_EQ(Layer().GetBests().GetTimesPath().filename(), "bests-tower-" + std::to_string(*level.Seed) + ".txt");
    RunFrames(90);
    ExpectRestingOnTheFirstTop();

    // A fall on the new tower brings the robot back to its start.
    LoseLifeByFalling();
    RunFrames(90);
    ExpectRestingOnTheFirstTop();
    WinTheTower();
}

} // namespace
