// The planned route in the real physics: each leg run as the climb tools run a trial (from
// standing, a run-up along the leg's heading, the jump, braking once above the top it aims at),
// the legs over the pushed crate with the crate in its goal.

#include "CrateGoal.h"
#include "LevelRun.h"
#include "TowerGenerator.h"
#include "Trial.h"

#include "World/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TowerLegs, EveryLegLandsOnItsTopWhenRunAsPlanned)
{
    for (const uint64_t seed : {uint64_t{1}, uint64_t{42}}) {
        const std::optional<GeneratedTower> tower = GenerateTower(seed);
        ASSERT_TRUE(tower);
        TrialWorld world(tower->Tower);
        int held = 0;
        int tried = 0;
        for (size_t i = 0; i < tower->Route.size(); ++i) {
            const TowerLeg& leg = tower->Route[i];
            if (static_cast<int>(i) == tower->Push->Leg) {
                const CrateGoalData& goal = *tower->Tower.CrateGoal;
                const glm::vec3 crate = CrateInGoal(goal, tower->Tower.Cubes[goal.Cube].Size);
                world.MoveCube(tower->Push->Cube, btTransform(btQuaternion::getIdentity(), Vantor::ToBullet(crate)));
            }
            const float radians = glm::radians(leg.Heading);
            const glm::vec2 ahead(-std::sin(radians), -std::cos(radians));
            const float runUp = std::min(leg.RunUp, 3.9f);
            for (int press = -2; press <= 2; ++press) {
                for (const float turn : {-1.5f, 0.0f, 1.5f}) {
                    Trial trial;
                    trial.From = leg.From;
                    trial.Spot = leg.TakeOff - ahead * runUp;
                    trial.Travel = leg.Heading + turn;
                    trial.JumpStep = static_cast<int>(std::lround(runUp / 8.0f * 60.0f)) + press;
                    trial.BrakeOver = leg.To;
                    const Outcome outcome = world.Run(trial);
                    ++tried;
                    held += outcome.Surface == leg.To;
                    if (outcome.Surface != leg.To)
                        std::printf("seed %llu leg %zu (%d -> %d, rise %.2f, gap %.2f) press %d turn %.1f: rests on %d\n",
                                    static_cast<unsigned long long>(seed), i + 1, leg.From + 1, leg.To + 1, leg.Rise,
                                    leg.Gap, press, turn, outcome.Surface + 1);
                }
            }
        }
        std::printf("seed %llu: %d of %d held\n", static_cast<unsigned long long>(seed), held, tried);
        EXPECT_EQ(held, tried);
    }
}

// The robot drops onto the first top of the route, and every crate settles on the top it was
// put on.
TEST(TowerLegs, TheRobotDropsOntoTheFirstTopAndTheCratesStayOnTheirs)
{
    const std::optional<GeneratedTower> tower = GenerateTower(42);
    ASSERT_TRUE(tower);
    LevelRun run(tower->Tower);
    for (int step = 0; step < 90; ++step)
        run.Step(Vantor::InputState{});
    EXPECT_EQ(run.SurfaceUnderRobot(), tower->Route.front().From);

    const TrialWorld world(tower->Tower);
    ASSERT_EQ(world.CubeCount(), static_cast<int>(tower->Tower.Cubes.size()));
    for (int cube = 0; cube < world.CubeCount(); ++cube) {
        const CubeSpawn& spawn = tower->Tower.Cubes[static_cast<size_t>(cube)];
        const btVector3 rest = world.GetCubeAtRest(cube).getOrigin();
        EXPECT_NEAR(rest.y(), spawn.Position.y, 0.05f) << "cube " << cube + 1;
        EXPECT_NEAR(rest.x(), spawn.Position.x, 0.05f) << "cube " << cube + 1;
    }
}

} // namespace
