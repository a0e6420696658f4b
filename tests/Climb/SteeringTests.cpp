#include "Steering.h"

#include <gtest/gtest.h>

namespace {

// A player stands still 0.17 m short of a spot, half of it ahead and half to the side: too
// little for a held key on either axis, so they tap one. The walk ends within 0.15 m.
TEST(Steering, AWalkReachesASpotJustDiagonallyOff)
{
    LevelRun run;
    std::vector<Vantor::InputState> inputs;
    Rest(run, inputs, 30); // the drop onto the first container
    const Vantor::Character& robot = run.GetRobot();
    const glm::vec2 forward = robot.GetDirection();
    const glm::vec2 right(-forward.y, forward.x);
    const glm::vec2 start(robot.GetPosition().x, robot.GetPosition().z);
    const glm::vec2 spot = start + (forward + right) * 0.12f;

    ASSERT_TRUE(WalkTo(run, inputs, spot, std::nullopt));
    const glm::vec2 end(robot.GetPosition().x, robot.GetPosition().z);
    EXPECT_LT(glm::length(end - spot), 0.15f);
}

} // namespace
