// A climb taken apart into its moves: a push begun the very step the move before it came to rest.

#include "Moves.h"
#include "Steering.h"

#include <GLFW/glfw3.h> // Required for: key codes

#include <gtest/gtest.h>

namespace {

// A 16.3 m top along z, the robot dropped on it behind a small crate, facing the crate.
Level CrateAhead()
{
    Level level = DesignTower();
    level.Containers = {{3, Paint::Black, {0.0f, -0.25f + 2.65f, 8.15f}, {0.0f, 90.0f, 0.0f}}};
    level.Cubes = {{{0.0f, 6.07f, 7.0f}, {2.0f, 2.0f, 2.0f}}};
    level.CrateGoal.reset();
    level.PlayerStart = {0.0f, 6.0f, 3.0f};
    return level;
}

// The robot jumps where it stands and, as soon as it stands again, walks on into the crate: the
// jump and the push are two moves, the push starting where the jump ended.
TEST(TakeApart, APushBegunAsTheMoveBeforeComesToRestIsAPush)
{
    const Level level = CrateAhead();
    LevelRun run(level);
    std::vector<Vantor::InputState> inputs;
    Rest(run, inputs, 30);
    inputs.push_back(InputFor(inputs.back(), {}, 180.0f - run.GetRobot().GetHeading()));
    run.Step(inputs.back());
    Rest(run, inputs, 10);
    Vantor::CharacterCommand jump;
    jump.Jump = true;
    inputs.push_back(InputFor(inputs.back(), jump, 0.0f));
    run.Step(inputs.back());
    Rest(run, inputs, 120); // down again: a jump lasts 1.2 s

    const RecordedClimb jumped = TakeApart(inputs, level);
    ASSERT_EQ(jumped.Moves.size(), 1u);
    inputs.resize(static_cast<size_t>(jumped.Moves.front().End));
    Vantor::CharacterCommand walk;
    walk.Move = glm::vec2(0.0f, 1.0f);
    for (int step = 0; step < 60; ++step)
        inputs.push_back(InputFor(inputs.back(), walk, 0.0f));
    for (int step = 0; step < 180; ++step)
        inputs.push_back(InputFor(inputs.back(), {}, 0.0f));

    const RecordedClimb climb = TakeApart(inputs, level);
    ASSERT_EQ(climb.Moves.size(), 2u);
    const Move& push = climb.Moves.back();
    EXPECT_EQ(push.What, Move::Kind::Push);
    EXPECT_EQ(push.Start, jumped.Moves.front().End);
    EXPECT_EQ(push.Cube, 0);
    EXPECT_GT(push.CubeRest.z, 8.0f);
}

} // namespace
