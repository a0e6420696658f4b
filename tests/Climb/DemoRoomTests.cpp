#include "DemoClimb.h"

#include <gtest/gtest.h>

namespace {

// A person presses a step or two early or late and runs a degree or so off: every jump of
// the demo lands on the same surface in at least 95% of that grid.
TEST(DemoRoom, EveryJumpHoldsAcrossTheGridOfPressesAndHeadings)
{
    const RecordedClimb& climb = DemoClimb();
    const std::vector<size_t> legs = JumpLegs(climb);
    ASSERT_EQ(legs.size(), 26u);
    for (size_t i = 0; i < legs.size(); ++i) {
        const Move& leg = climb.Moves[legs[i]];
        EXPECT_GE(GridShare(climb, leg), 0.95f) << "leg " << i + 1 << ": " << FromTo(climb, leg);
    }
}

} // namespace
