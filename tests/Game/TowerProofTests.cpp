// The proof a generated tower must pass before it is offered: its route driven, its jumps
// measured across their grids and whole climbs by the player model; and the climb it
// records, played in the real game.
#include "GameFixture.h"

#include "LevelChecks.h"
#include "TowerProof.h"

#include "Core/InputRecording.h"

#include <atomic>

namespace {

class TowerProofTest : public GameTest {};

// A proven tower's recorded climb wins in the real game, from the start, losing no life.
TEST_F(TowerProofTest, AProvenTowersClimbWinsInTheRealGame)
{
    TowerProof proof;
    const std::optional<GeneratedTower> tower = GenerateTower(1, {}, [&](const GeneratedTower& candidate) {
        proof = ProveTower(candidate);
        return proof.Proven;
    });
    ASSERT_TRUE(tower) << proof.Verdict;
    for (float share : proof.LegShares)
        EXPECT_GE(share, 0.95f);
    EXPECT_GE(proof.Climbs.Won, 800) << proof.Verdict;

    Vantor::InputRecording climb;
    for (const Vantor::InputState& step : proof.Demo)
        climb.AddStep(step);
    Vantor::InputReplay replay(climb);
    Tower = tower->Tower;
    StartGame();
    Layer().WatchReplay(true);
    RunFrames(static_cast<int>(proof.Demo.size() / 4) + 30, 4.0f / 60.0f);
    EXPECT_EQ(Layer().GetPackagesCollected(), 4);
    EXPECT_FALSE(Layer().IsGameLost());
    EXPECT_EQ(Layer().GetLives(), MainLayer::StartingLives);
}

// Cancelled while it drives the route and while the model climbs: the proof stops, unproven, and
// the generator tries no further candidate.
TEST(TowerProof, ACancelledProofIsNotProvenAndNoFurtherCandidateIsTried)
{
    for (const float at : {0.3f, 0.7f}) {
        SCOPED_TRACE(at);
        std::atomic<bool> cancel{false};
        TowerProofRules rules;
        rules.Cancel = &cancel;
        rules.Progress = [&](float done) {
            if (done >= at)
                cancel = true;
        };
        TowerProof proof;
        const TowerGate proven = ProvenTowers(rules, &proof);
        int tried = 0;
        EXPECT_FALSE(GenerateTower(42, {}, [&](const GeneratedTower& candidate) {
            ++tried;
            return proven(candidate);
        }));
        EXPECT_TRUE(cancel);
        EXPECT_EQ(tried, 1);
        EXPECT_FALSE(proof.Proven);
        EXPECT_EQ(proof.Verdict, CancelledVerdict);
    }
}

// The stack the tower's first jump lands on raised 3 m: a rise higher than any jump. The proof
// fails, so the tower would not be offered.
TEST(TowerProof, ATowerWithALegMadeTooHighIsNotProven)
{
    std::optional<GeneratedTower> tower = BuildTowerCandidate(1, 0);
    ASSERT_TRUE(tower);
    const LevelBox landing = ContainerBox(tower->Tower.Containers[static_cast<size_t>(tower->Route.front().To)]);
    for (ContainerPlacement& container : tower->Tower.Containers) {
        if (landing.Covers(container.Position.x, container.Position.z))
            container.Position.y += 3.0f;
    }

    const TowerProof proof = ProveTower(*tower);
    EXPECT_FALSE(proof.Proven);
    EXPECT_TRUE(proof.Demo.empty()) << proof.Verdict;
}

} // namespace
