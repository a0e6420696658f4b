// A simulated minute of the real game under random play: one life per fall, finite positions, and
// neither the heap in use nor the count of GL objects growing once it has warmed up.
#include "Soak.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Soak, AMinuteOfRandomPlayCostsOneLifePerFallAndStaysFlat)
{
    SoakOptions options;
    options.Minutes = 1.0;
    options.WarmUpMinutes = 0.25;
    options.Assets = std::filesystem::current_path() / "assets";
    const SoakReport report = RunSoak(options);

    for (const std::string& failure : report.Failures)
        ADD_FAILURE() << failure;
    // The minute held what a long game is made of: falls, lost games played again, and pauses.
    EXPECT_GE(report.End.Falls, 3) << DescribeSample(report.End);
    EXPECT_GE(report.End.GamesPlayed, 2) << DescribeSample(report.End);
    EXPECT_GE(report.End.Pauses, 1) << DescribeSample(report.End);
    EXPECT_GT(report.End.GLObjects.Total(), 0);
}

} // namespace
