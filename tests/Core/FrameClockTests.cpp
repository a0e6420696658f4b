#include "Core/FrameClock.h"

#include <gtest/gtest.h>

#include <limits>

using Vantor::FrameClock;

// Ten seconds of frames at one rate.
struct ClockCase {
    const char* Name;
    double FrameTime;
    int Frames;
};

void PrintTo(const ClockCase& clock, std::ostream* out)
{
    *out << clock.Name;
}

class FrameClockRate : public ::testing::TestWithParam<ClockCase> {};

// Whatever the frame rate, a second of frames is 60 steps; what a frame leaves over carries on.
// (The step is 1/60 as a float, a hair longer than a sixtieth, so ten seconds of frames that are
// not themselves whole steps may come one step short.)
TEST_P(FrameClockRate, RunsSixtyStepsPerSecondOfFrames)
{
    FrameClock clock;
    uint64_t steps = 0;
    for (int frame = 0; frame < GetParam().Frames; ++frame)
        steps += static_cast<uint64_t>(clock.Advance(GetParam().FrameTime));
    EXPECT_GE(steps, 599u);
    EXPECT_LE(steps, 600u);
    EXPECT_EQ(clock.GetSteps(), steps);
    EXPECT_GE(clock.GetTimeSinceStep(), 0.0f);
    EXPECT_LT(clock.GetTimeSinceStep(), FrameClock::Step);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameClockRate,
    ::testing::Values(
        ClockCase{"Fps60", 1.0 / 60.0, 600},
        ClockCase{"Fps240", 1.0 / 240.0, 2400},
        ClockCase{"Fps144", 1.0 / 144.0, 1440},
        ClockCase{"Fps30", 1.0 / 30.0, 300},
        ClockCase{"Fps4", 0.25, 40}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.Name; });

// A stall simulates at most a quarter second; the rest of it is dropped, not caught up later.
// A frame of exactly one step is one step, every time.
TEST(FrameClock, FramesOfOneStepRunOneStepEach)
{
    FrameClock clock;
    for (int frame = 0; frame < 1000; ++frame)
        ASSERT_EQ(clock.Advance(FrameClock::Step), 1) << frame;
    EXPECT_EQ(clock.GetTimeSinceStep(), 0.0f);
}

TEST(FrameClock, AStallSimulatesAtMostAQuarterSecond)
{
    FrameClock clock;
    EXPECT_EQ(clock.Advance(10.0), 14);
    EXPECT_EQ(clock.Advance(FrameClock::Step * 0.5), 1); // the quarter second's remainder and half a step
    EXPECT_EQ(clock.Advance(FrameClock::Step * 0.5), 0);
}

TEST(FrameClock, NegativeAndNonFiniteTimesCountAsNone)
{
    FrameClock clock;
    EXPECT_EQ(clock.Advance(-1.0), 0);
    EXPECT_EQ(clock.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(clock.Advance(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(clock.GetTimeSinceStep(), 0.0f);
    EXPECT_EQ(clock.Advance(FrameClock::Step), 1);
}

// Paused, frames go by without steps; resumed, the steps go on from the time left over before.
TEST(FrameClock, PausedRunsNoStepsAndResumesWhereItStood)
{
    FrameClock clock;
    EXPECT_EQ(clock.Advance(FrameClock::Step * 2.5), 2);
    const float leftOver = clock.GetTimeSinceStep();

    clock.SetPaused(true);
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_EQ(clock.Advance(0.1), 0);
    EXPECT_EQ(clock.GetSteps(), 2u);
    EXPECT_EQ(clock.GetTimeSinceStep(), leftOver);

    clock.SetPaused(false);
    EXPECT_EQ(clock.Advance(FrameClock::Step * 0.5), 1);
    EXPECT_EQ(clock.GetSteps(), 3u);
}
