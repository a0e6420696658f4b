// The proof a generated tower must pass before it is offered: its route driven, its jumps
// measured across their grids and whole climbs by the player model; and the climb it
// records, played in the real game.
#include "GameFixture.h"

#include "CrateGoal.h"
#include "DynamicCubes.h"
#include "LevelChecks.h"
#include "TowerProof.h"

#include "Core/InputRecording.h"
#include "World/Physics.h"

#include <algorithm>
#include <atomic>

namespace {

// One seed of the generator, from 1 to PROVEN_TOWER_SEEDS (fewer in the sanitizer build, whose
// climbs are far slower).
class ProvenTowerTest : public GameTest, public ::testing::WithParamInterface<uint64_t> {};

// The push of a proven climb: taken apart, the climb holds it as a push of the tower's crate,
// which comes to rest in its goal; made two steps shorter or longer, with every other move as
// recorded and the walks between them the player model's, the climb still wins.
void ExpectThePushMadeAndForgiving(const GeneratedTower& tower, const std::vector<Vantor::InputState>& demo)
{
    const RecordedClimb climb = TakeApart(demo, tower.Tower);
    const auto push = std::find_if(climb.Moves.begin(), climb.Moves.end(),
                                   [](const Move& move) { return move.What == Move::Kind::Push; });
    ASSERT_NE(push, climb.Moves.end());
    const CrateGoalData& goal = *tower.Tower.CrateGoal;
    EXPECT_EQ(push->Cube, tower.Push->Cube);
    EXPECT_TRUE(IsCrateAtGoal(goal, tower.Tower.Cubes[goal.Cube].Size, push->CubeRest));
    const size_t pushed = static_cast<size_t>(push - climb.Moves.begin());
    for (const int off : {-2, 2}) {
        std::vector<Vantor::InputState> inputs;
        const ClimbOutcome outcome = ClimbAlong(climb, [&](size_t move) {
            MoveAim aim;
            aim.Off.Push = move == pushed ? off : 0;
            return aim;
        }, inputs);
        EXPECT_TRUE(outcome.Won) << "pushed " << off << " steps off, astray at move " << outcome.Failed;
    }
}

// The seed's tower is proven, passes the level's own checks, its climb makes the push a player
// can make, and the climb wins in the real game, from the start, losing no life, the crate in
// its goal at the end.
TEST_P(ProvenTowerTest, IsProvenPassesTheChecksAndItsClimbWinsInTheRealGame)
{
    TowerProof proof;
    const std::optional<GeneratedTower> tower = GenerateTower(GetParam(), {}, [&](const GeneratedTower& candidate) {
        proof = ProveTower(candidate);
        return proof.Proven;
    });
    ASSERT_TRUE(tower) << proof.Verdict;
    const std::vector<int> tops = tower->RouteTops();
    EXPECT_EQ(CheckLevel(tower->Tower, &tops), std::vector<std::string>{});
    for (float share : proof.LegShares)
        EXPECT_GE(share, 0.95f);
    EXPECT_GE(proof.Climbs.Won, 800) << proof.Verdict;
    ExpectThePushMadeAndForgiving(*tower, proof.Demo);

    Vantor::InputRecording climb;
    for (const Vantor::InputState& step : proof.Demo)
        climb.AddStep(step);
    Vantor::InputReplay replay(climb);
    Tower = tower->Tower;
    StartGame();
    Layer().WatchReplay(true);
    // A quarter of a second a frame, the longest the game takes: 15 steps, and few frames to draw.
    RunFrames(static_cast<int>(proof.Demo.size() / 15) + 8, 0.25f);
    EXPECT_EQ(Layer().GetPackagesCollected(), 4);
    EXPECT_TRUE(Layer().IsGameOver());
    EXPECT_FALSE(Layer().IsGameLost());
    EXPECT_EQ(Layer().GetLives(), MainLayer::StartingLives);
    const CrateGoalData& goal = *tower->Tower.CrateGoal;
    const btRigidBody* crate = Layer().GetDynamicCubes().GetBodies()[goal.Cube];
    const glm::vec3 rest = Vantor::ToGlm(crate->getWorldTransform().getOrigin());
    EXPECT_TRUE(IsCrateAtGoal(goal, tower->Tower.Cubes[goal.Cube].Size, rest));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProvenTowerTest, ::testing::Range<uint64_t>(1, PROVEN_TOWER_SEEDS + 1),
                         [](const ::testing::TestParamInfo<uint64_t>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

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

// The game runs the proof on players' machines, where threads are few or many and busy with
// other work: the same tower gives the same climb, the same grids and the same verdict on one
// thread as on three. Forty climbs are enough to show it.
TEST(TowerProof, IsTheSameOnOneThreadAsOnThree)
{
    const std::optional<GeneratedTower> tower = GenerateTower(14);
    ASSERT_TRUE(tower);
    TowerProofRules rules;
    rules.Climbs = 40;
    rules.Threads = 1;
    const TowerProof one = ProveTower(*tower, rules);
    rules.Threads = 3;
    const TowerProof three = ProveTower(*tower, rules);

    EXPECT_FALSE(one.Demo.empty()) << one.Verdict;
    EXPECT_TRUE(three.Demo == one.Demo);
    EXPECT_EQ(three.LegShares, one.LegShares);
    EXPECT_EQ(three.Climbs.Climbs, one.Climbs.Climbs);
    EXPECT_EQ(three.Climbs.Won, one.Climbs.Won);
    EXPECT_EQ(three.Verdict, one.Verdict);
}

// Another thread cancels the proof once it is some way into driving the route, measuring the
// jumps or climbing: it stops soon after, is not proven, and says it was cancelled. The share
// it reports only grows, and grows little after the cancel.
TEST(TowerProof, ACancelledProofStopsSoonIsNotProvenAndEndsTheSearch)
{
    for (const float cancelAt : {0.05f, 0.25f, 0.5f}) {
        SCOPED_TRACE("cancelled at " + std::to_string(cancelAt));
        std::atomic<bool> cancel{false};
        std::vector<float> told;
        TowerProofRules rules;
        rules.Cancel = &cancel;
        rules.Progress = [&](float done) {
            told.push_back(done);
            if (done >= cancelAt)
                cancel = true;
        };
        TowerProof proof;
        const TowerGate proven = ProvenTowers(rules, &proof);
        int tried = 0;
        EXPECT_FALSE(GenerateTower(14, {}, [&](const GeneratedTower& candidate) {
            ++tried;
            return proven(candidate);
        }));
        EXPECT_EQ(tried, 1); // no further candidate once cancelled
        EXPECT_FALSE(proof.Proven);
        EXPECT_EQ(proof.Verdict, CancelledVerdict);
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_LT(told.back(), cancelAt + 0.05f);
    }
}

} // namespace
