// The real game on a generated tower given at start, with the tower's own bests beside the
// design's. (A tower that takes the place of the one played is in GameProvenTowerTests.cpp, New
// tower in the menu in GameProvingTests.cpp.)
#include "GameFixture.h"

#include "DynamicCubes.h"
#include "TowerGenerator.h"

namespace {

namespace fs = std::filesystem;

class TowerGame : public GameTest {};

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

} // namespace
