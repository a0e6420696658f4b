#include "DemoClimb.h"

#include "Climbs.h"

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

// With no error at all, the player model walks from where each move ended to where the next
// one starts, stopping within reach of the spot even when it lies diagonally off, and into
// each package's zone: it wins, as the demo does.
TEST(DemoLegs, AnErrorFreePlayerWalkingBetweenTheMovesWins)
{
    const RecordedClimb& climb = DemoClimb();
    std::vector<Vantor::InputState> inputs;
    const ClimbOutcome outcome = ClimbAlong(climb, [](size_t) { return MoveAim(); }, inputs);
    EXPECT_TRUE(outcome.Won) << "went astray at move " << outcome.Failed;
}

// The third jump pressed later and later: from 4 steps late the feet have run off the edge
// before the press, and it still takes off. Every press that lands is taken apart as a jump
// leg, never as a drop whose press nobody would vary.
TEST(DemoLegs, AJumpPressedLateIsTakenApartAsAJump)
{
    const RecordedClimb& climb = DemoClimb();
    const Move& third = climb.Moves[JumpLegs(climb)[2]];
    ASSERT_EQ(FromTo(climb, third), "container 11 -> container 3");
    for (int press = 1; press <= 12; ++press) {
        LevelRun run;
        std::vector<Vantor::InputState> inputs(climb.Inputs.begin(), climb.Inputs.begin() + third.Start);
        for (const Vantor::InputState& input : inputs)
            run.Step(input);
        if (MakeMove(run, inputs, climb, third, {.Press = press}) != third.To)
            continue;
        const RecordedClimb late = TakeApart(inputs);
        ASSERT_FALSE(late.Moves.empty());
        EXPECT_TRUE(late.Moves.back().Jumps) << "pressed " << press << " steps late";
    }
}

} // namespace
