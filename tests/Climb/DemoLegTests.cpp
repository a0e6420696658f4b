#include "DemoClimb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Made again from its recorded state, each move gives back exactly the recorded input and
// ends where the recording did: the moves found are the recording's own.
TEST(DemoLegs, EachMoveMadeAgainGivesBackTheRecordedInput)
{
    const RecordedClimb& climb = DemoClimb();
    ASSERT_GE(JumpLegs(climb).size(), 20u);
    LevelRun run;
    std::vector<Vantor::InputState> inputs;
    for (const Move& move : climb.Moves) {
        while (static_cast<int>(inputs.size()) < move.Start) {
            inputs.push_back(climb.Inputs[inputs.size()]);
            run.Step(inputs.back());
        }
        ASSERT_EQ(MakeMove(run, inputs, climb, move, {}), move.To) << FromTo(climb, move);
        ASSERT_LE(inputs.size(), climb.Inputs.size());
        ASSERT_TRUE(std::equal(inputs.begin(), inputs.end(), climb.Inputs.begin())) << FromTo(climb, move);
    }
}

} // namespace
