// The real game proves a generated tower before it plays it: a screen over the still game while
// the proof runs, then the candidate the proof offers, kept as proven. The tower it proves is left
// for the tests that need a proven tower (SharedProvenTower.h).
#include "GameFixture.h"
#include "SharedProvenTower.h"

#include "ProvingScreen.h"
#include "TowerGenerator.h"
#include "TowerProving.h"

#include "Core/Application.h"

namespace {

class TowerProvingGame : public GameTest {};

// The tower's name is drawn in the title's amber somewhere in the top rows of the screen's panel.
bool ShowsTheTitle(const WindowImage& frame)
{
    const glm::vec2 screen(static_cast<float>(frame.Width), static_cast<float>(frame.Height));
    const auto [corner, size] = ProvingScreen::Place(screen);
    for (int y = static_cast<int>(corner.y); y < static_cast<int>(corner.y + size.y * 0.3f); ++y) {
        for (int x = static_cast<int>(corner.x); x < static_cast<int>(corner.x + size.x); ++x) {
            const glm::ivec3 pixel = frame.At(x, y);
            if (pixel.r > 200 && pixel.g > 140 && pixel.b < 120)
                return true;
        }
    }
    return false;
}

bool SameTables(const Level& a, const Level& b)
{
    if (a.PlayerStart != b.PlayerStart || a.Containers.size() != b.Containers.size())
        return false;
    for (size_t i = 0; i < a.Containers.size(); ++i) {
        if (a.Containers[i].Position != b.Containers[i].Position || a.Containers[i].Model != b.Containers[i].Model)
            return false;
    }
    return true;
}

TEST_F(TowerProvingGame, ThePlayedTowerIsTheCandidateTheProofOffersAfterTheProvingScreenAndItsDemoWins)
{
    // Without the proof, the seed's first candidate that passes the level's checks would play.
    const std::optional<GeneratedTower> unproven = GenerateTower(SharedTowerSeed);
    const std::optional<GeneratedTower> proven = BuildTowerCandidate(SharedTowerSeed, SharedTowerCandidate);
    ASSERT_TRUE(unproven && proven);
    ASSERT_EQ(unproven->Candidate, 0);

    StartGame(SmallWindowSettings);
    Layer().ProveAndPlay(SharedTowerSeed, /*demo=*/true);
    ASSERT_NE(Layer().GetProving(), nullptr);
    EXPECT_TRUE(TheGame->IsPaused());
    EXPECT_TRUE(ShowsTheTitle(GrabFrame()));
    EXPECT_FALSE(Layer().GetLevel().Seed); // the design's tower stays under the screen meanwhile

    // The share done grows while the candidates are tried; the game holds still.
    float most = 0.0f;
    const glm::vec3 robot = Layer().GetPlayer().GetPosition();
    bool still = true;
    // The pointer is free meanwhile, and moves; the climb, once it plays, answers for it.
    Input.MoveCursor(311.0f, 97.0f);
    ASSERT_TRUE(RunFramesUntil([&] {
        const TowerProving* proving = Layer().GetProving();
        if (proving) {
            most = std::max(most, proving->GetStatus().Share);
            still = still && Layer().GetPlayer().GetPosition() == robot;
        }
        return proving == nullptr;
    }, 12000));
    EXPECT_GT(most, 0.5f);
    EXPECT_TRUE(still);
    EXPECT_EQ(Layer().GetLevel().Seed, SharedTowerSeed);
    EXPECT_TRUE(SameTables(Layer().GetLevel(), proven->Tower));
    EXPECT_FALSE(SameTables(Layer().GetLevel(), unproven->Tower));
    RunFrames(2);
    EXPECT_FALSE(TheGame->IsPaused());

    // Kept as proven: the candidate offered and the climb that proved it.
    const ProvenTowerCache cache(ProvenTowersDirectory());
    const std::optional<ProvenTower> kept = cache.Find(SharedTowerSeed);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Tower.Candidate, SharedTowerCandidate);
    ShareProvenTower(ProvenTowersDirectory());

    // Asked for, the climb that proved it plays once the proof is done, and wins losing no life.
    RunFrames(static_cast<int>(kept->Climb.CountSteps() / 15) + 8, 0.25f);
    EXPECT_EQ(Layer().GetPackagesCollected(), 4);
    EXPECT_TRUE(Layer().IsGameOver());
    EXPECT_FALSE(Layer().IsGameLost());
    EXPECT_EQ(Layer().GetLives(), MainLayer::StartingLives);
}

} // namespace
