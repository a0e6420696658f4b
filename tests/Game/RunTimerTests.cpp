#include "RunTimer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs `steps` steps of a player who keeps moving.
void Move(RunTimer& timer, int steps)
{
    for (int i = 0; i < steps; ++i)
        timer.Step(true);
}

// The clock waits for the first move, then counts every step, falls and all, to the fourth
// package, where it stops.
TEST(RunTimer, CountsTheStepsFromTheFirstMoveToTheFourthPackage)
{
    RunTimer timer;
    for (int i = 0; i < 100; ++i)
        timer.Step(false);
    EXPECT_FALSE(timer.HasStarted());
    EXPECT_EQ(timer.GetSteps(), 0u);

    Move(timer, 1);
    EXPECT_TRUE(timer.IsRunning());
    for (int i = 0; i < 9; ++i)
        timer.Step(false); // standing still keeps it running
    timer.Collect(2);
    Move(timer, 10);
    for (int package : {0, 1})
        timer.Collect(package);
    EXPECT_TRUE(timer.IsRunning());
    Move(timer, 5);
    timer.Collect(3);

    EXPECT_TRUE(timer.IsFinished());
    EXPECT_EQ(timer.GetSteps(), 25u);
    EXPECT_EQ(timer.GetSplit(2), 10u);
    EXPECT_EQ(timer.GetSplit(0), 20u);
    EXPECT_EQ(timer.GetSplit(3), 25u);
    Move(timer, 50);
    EXPECT_EQ(timer.GetSteps(), 25u);
}

// A package collected before the clock starts has no split, and does not count to the finish.
TEST(RunTimer, APackageBeforeTheFirstMoveHasNoSplit)
{
    RunTimer timer;
    timer.Collect(0);
    Move(timer, 3);
    for (int package : {1, 2, 3})
        timer.Collect(package);
    EXPECT_FALSE(timer.GetSplit(0));
    EXPECT_FALSE(timer.IsFinished());
}

TEST(RunTimer, ShowsASplitForThreeSecondsOfGameTime)
{
    RunTimer timer;
    Move(timer, 10);
    EXPECT_EQ(timer.GetShownSplit(), -1);
    timer.Collect(1);
    Move(timer, static_cast<int>(RunTimer::SplitShownSteps));
    EXPECT_EQ(timer.GetShownSplit(), 1);
    Move(timer, 1);
    EXPECT_EQ(timer.GetShownSplit(), -1);
}

TEST(RunTimer, FormatsMinutesSecondsAndHundredths)
{
    struct Case {
        uint64_t Steps;
        const char* Text;
    };
    for (const Case& c : {Case{0, "0:00.00"}, Case{1, "0:00.01"}, Case{2472, "0:41.20"}, Case{3599, "0:59.98"},
                          Case{3600, "1:00.00"}, Case{36000 * 6 + 59, "60:00.98"}}) {
        std::array<char, 32> buffer;
        EXPECT_EQ(std::string(FormatRunTime(buffer, c.Steps)), c.Text) << c.Steps;
    }
}

TEST(RunTimer, FormatsADifferenceWithItsSign)
{
    struct Case {
        uint64_t Steps;
        uint64_t Best;
        const char* Text;
    };
    for (const Case& c : {Case{100, 181, "-1.35"}, Case{130, 100, "+0.50"}, Case{100, 100, "+0.00"},
                          Case{3900 + 100, 100, "+1:05.00"}}) {
        std::array<char, 32> buffer;
        EXPECT_EQ(std::string(FormatRunTimeDifference(buffer, c.Steps, c.Best)), c.Text) << c.Steps << " " << c.Best;
    }
}

} // namespace
