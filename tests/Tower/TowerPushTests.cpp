// The push the tower generator plans, in the real physics: the route cannot go on without it, and
// made through the game's controls it brings the crate to rest in its goal, against the wall of
// the next top.

#include "CrateGoal.h"
#include "LevelRun.h"
#include "Reach.h"
#include "Steering.h"
#include "TowerGenerator.h"

#include "World/Physics.h"

#include <gtest/gtest.h>

namespace {

const uint64_t Seeds[] = {1, 42};

GeneratedTower Generate(uint64_t seed)
{
    std::optional<GeneratedTower> tower = GenerateTower(seed);
    EXPECT_TRUE(tower && tower->Push) << "seed " << seed;
    return tower ? *tower : GeneratedTower{};
}

// From the top the crate is pushed along, no jump reaches the next top, and none does from the
// crate where it starts; from the crate in its goal, one does.
TEST(TowerPush, CannotBeSkipped)
{
    for (const uint64_t seed : Seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedTower tower = Generate(seed);
        const TowerPush& push = *tower.Push;
        const int from = tower.Route[static_cast<size_t>(push.Leg)].From;
        const int crate = tower.CubeTop(push.Cube);
        const int next = tower.Route[static_cast<size_t>(push.Leg + 1)].To;
        TrialWorld world(tower.Tower);
        EXPECT_EQ(FindWays(world, from, next, 0.75f).size(), 0u);
        EXPECT_EQ(FindWays(world, crate, next, 0.5f).size(), 0u);

        const CrateGoalData& goal = *tower.Tower.CrateGoal;
        const glm::vec3 inGoal = CrateInGoal(goal, tower.Tower.Cubes[goal.Cube].Size);
        world.MoveCube(push.Cube, btTransform(btQuaternion::getIdentity(), Vantor::ToBullet(inGoal)));
        EXPECT_GT(FindWays(world, crate, next, 0.5f).size(), 0u);
    }
}

// The robot dropped on its spot behind the crate, turned along the push with the mouse and walked
// on with W: pushed as planned, or two steps shorter or longer, or far longer, the crate comes to
// rest against the wall, in its goal; pushed far shorter, it stops on the way.
TEST(TowerPush, ThroughTheControlsTheCrateComesToRestInItsGoal)
{
    const struct {
        int More;
        bool InGoal;
    } pushes[] = {{0, true}, {-2, true}, {2, true}, {60, true}, {-20, false}};
    for (const uint64_t seed : Seeds) {
        const GeneratedTower tower = Generate(seed);
        const TowerPush& push = *tower.Push;
        const CrateGoalData& goal = *tower.Tower.CrateGoal;
        const glm::vec3 size = tower.Tower.Cubes[goal.Cube].Size;
        Level level = tower.Tower;
        level.PlayerStart = {push.Spot.x, goal.FootprintCentre.y + 1.0f, push.Spot.y};
        for (const auto& made : pushes) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", pushed " + std::to_string(push.Steps + made.More) + " steps");
            LevelRun run(level);
            std::vector<Vantor::InputState> inputs;
            Rest(run, inputs, 30);
            inputs.push_back(InputFor(inputs.back(), {}, push.Heading - run.GetRobot().GetHeading()));
            run.Step(inputs.back());
            Rest(run, inputs, 10);
            Vantor::CharacterCommand walk;
            walk.Move = glm::vec2(0.0f, 1.0f);
            for (int step = 0; step < push.Steps + made.More; ++step) {
                inputs.push_back(InputFor(inputs.back(), walk, 0.0f));
                run.Step(inputs.back());
            }
            Rest(run, inputs, 180);
            const glm::vec3 rest = Vantor::ToGlm(run.GetCubePose(push.Cube).getOrigin());
            EXPECT_EQ(IsCrateAtGoal(goal, size, rest), made.InGoal) << rest.x << ' ' << rest.z;
            if (made.InGoal) {
                EXPECT_LT(glm::length(rest - CrateInGoal(goal, size)), 0.1f);
            }
        }
    }
}

} // namespace
