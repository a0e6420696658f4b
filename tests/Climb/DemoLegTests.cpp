#include "Moves.h"

#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The demo, from the build's assets, taken apart into its moves.
const RecordedClimb& Demo()
{
    static const RecordedClimb climb = [] {
        std::string error;
        const std::optional<Vantor::InputRecording> recording =
            Vantor::ReadInputRecording(std::filesystem::current_path() / DemoRecording, error);
        EXPECT_TRUE(recording) << error;
        return TakeApart(recording ? StepInputs(*recording) : std::vector<Vantor::InputState>());
    }();
    return climb;
}

std::string Describe(const RecordedClimb& climb, const Move& move)
{
    return climb.SurfaceNames[static_cast<size_t>(move.From)] + " -> " +
           climb.SurfaceNames[static_cast<size_t>(move.To)];
}

// Made again from its recorded state, each move gives back exactly the recorded input and
// ends where the recording did: the moves found are the recording's own.
TEST(DemoLegs, EachMoveMadeAgainGivesBackTheRecordedInput)
{
    const RecordedClimb& climb = Demo();
    ASSERT_GE(JumpLegs(climb).size(), 20u);
    LevelRun run;
    std::vector<Vantor::InputState> inputs;
    for (const Move& move : climb.Moves) {
        while (static_cast<int>(inputs.size()) < move.Start) {
            inputs.push_back(climb.Inputs[inputs.size()]);
            run.Step(inputs.back());
        }
        ASSERT_EQ(MakeMove(run, inputs, climb, move, {}), move.To) << Describe(climb, move);
        ASSERT_LE(inputs.size(), climb.Inputs.size());
        ASSERT_TRUE(std::equal(inputs.begin(), inputs.end(), climb.Inputs.begin())) << Describe(climb, move);
    }
}

// A person presses a step or two early or late and runs a degree or so off: every jump of
// the demo lands on the same surface in at least 95% of that grid.
TEST(DemoLegs, EveryJumpHoldsAcrossTheGridOfPressesAndHeadings)
{
    const RecordedClimb& climb = Demo();
    const std::vector<size_t> legs = JumpLegs(climb);
    ASSERT_GE(legs.size(), 20u);
    for (size_t i = 0; i < legs.size(); ++i) {
        const Move& leg = climb.Moves[legs[i]];
        EXPECT_GE(GridShare(climb, leg), 0.95f) << "leg " << i + 1 << ": " << Describe(climb, leg);
    }
}

} // namespace
