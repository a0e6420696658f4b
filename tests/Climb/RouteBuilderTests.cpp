#include "RouteBuilder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The route builder walks the robot from the start to a trial's spot through the game's
// controls and makes the trial's jump there, braking above the surface it lands on, with the
// surfaces of a run that is gone by the time the robot brakes; the recorded input then takes
// the game's robot to that surface.
TEST(RouteBuilder, DrivesALegWithABrakeFromTheStartThroughTheControls)
{
    TrialWorld world;
    const std::vector<Surface>& surfaces = world.GetSurfaces();
    ReachGraph graph;
    graph.Start = StartSurface(surfaces, DesignTower().PlayerStart);
    ASSERT_EQ(surfaces[static_cast<size_t>(graph.Start)].Name, "container 1");
    const int target = 1; // container 2
    graph.Reached.assign(surfaces.size(), false);
    graph.Reached[static_cast<size_t>(graph.Start)] = true;
    graph.Reached[static_cast<size_t>(target)] = true;
    const Trial jump{.From = graph.Start, .Spot = {-4.12f, -2.75f}, .Travel = -101.3f, .Diagonal = true,
                     .JumpStep = 23, .BrakeOver = target};
    graph.Ways[{graph.Start, target}] = {Way{jump, {}}};

    std::ostringstream progress;
    RouteBuilder builder(world, graph, std::nullopt, progress);
    const std::optional<std::vector<Vantor::InputState>> inputs = builder.BuildTo(target);
    ASSERT_TRUE(inputs) << progress.str();

    LevelRun run;
    for (const Vantor::InputState& input : *inputs)
        run.Step(input);
    EXPECT_EQ(run.SurfaceUnderRobot(), target);
}

} // namespace
