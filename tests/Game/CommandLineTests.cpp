/*
 * Feeds argument lists to ParseCommandLine and checks the options or the refusal text it returns.
 * A table covers the demo, replay, record and help options, while separate tests go through Parse
 * to cover the tower's seed. Both routes put a program name in front, as main would receive it. An
 * empty Error means the line was accepted, and refusals are compared word for word, so rewording a
 * message means changing it here too.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row with an Error still has to fill in the option fields, but the test does not look at them.
struct CommandLineCase {
    const char* Name;
    std::vector<const char*> Arguments; // after the program's name
    bool Demo;
    std::optional<std::filesystem::path> ReplayFrom;
    std::optional<std::filesystem::path> RecordTo;
    bool Help;
    const char* Error;
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
void PrintTo(const CommandLineCase& line, std::ostream* out)
{
    *out << line.Name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, IsReadIntoOptionsOrRefusedWithAReason)
{
    // Unlike main's argv, this array has no null pointer after the last argument, so the count
    // alone marks the end.
    std::vector<const char*> argv = {"VantorGame"};
    argv.insert(argv.end(), GetParam().Arguments.begin(), GetParam().Arguments.end());
    const CommandLine options = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.Error, GetParam().Error);
    // After a refusal the remaining options are left unchecked: DemoAndReplay lists Demo as false
    // although --demo was given.
    if (options.Error.empty()) {
        EXPECT_EQ(options.Demo, GetParam().Demo);
        EXPECT_EQ(options.ReplayFrom, GetParam().ReplayFrom);
        EXPECT_EQ(options.RecordTo, GetParam().RecordTo);
        EXPECT_EQ(options.Help, GetParam().Help);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, false, std::nullopt, std::nullopt, false, ""},
        CommandLineCase{"Demo", {"--demo"}, true, std::nullopt, std::nullopt, false, ""},
        CommandLineCase{"ReplayAndRecord", {"--replay", "in.txt", "--record", "out.txt"}, false, "in.txt", "out.txt",
                        false, ""},
        CommandLineCase{"Help", {"--help"}, false, std::nullopt, std::nullopt, true, ""},
        CommandLineCase{"Unknown", {"--fly"}, false, std::nullopt, std::nullopt, false, "unknown option \"--fly\""},
        CommandLineCase{"RecordWithoutAFile", {"--record"}, false, std::nullopt, std::nullopt, false,
                        "--record needs a file"},
        CommandLineCase{"DemoAndReplay", {"--demo", "--replay", "in.txt"}, false, std::nullopt, std::nullopt, false,
                        "only one of --demo and --replay, once"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.Name; });

// Takes the list by value, so the program name can be inserted at the front without touching the
// caller's.
CommandLine Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "VantorGame");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTower, TakesASeedOrDaily)
{
    const CommandLine seeded = Parse({"--tower", "42"});
    EXPECT_EQ(seeded.Error, "");
    EXPECT_EQ(seeded.TowerSeed, 42u);
    EXPECT_FALSE(seeded.DailyTower);

    // This is 2^64 - 1, the largest 64-bit seed; a parser going through a signed type would lose
    // it.
    const CommandLine largest = Parse({"--tower", "18446744073709551615"});
    EXPECT_EQ(largest.TowerSeed, 18446744073709551615u);

    // The word daily sets its own flag and leaves the seed unset, so the two forms stay
    // distinguishable.
    const CommandLine daily = Parse({"--record", "out.txt", "--tower", "daily"});
    EXPECT_EQ(daily.Error, "");
    EXPECT_TRUE(daily.DailyTower);
    EXPECT_FALSE(daily.TowerSeed);
    EXPECT_EQ(daily.RecordTo, "out.txt");

    // A recording of a climb of a tower plays on that tower; a tower's demo is its proving climb.
    EXPECT_EQ(Parse({"--replay", "in.txt", "--tower", "7"}).Error, "");
    const CommandLine demo = Parse({"--tower", "3", "--demo"});
    EXPECT_EQ(demo.Error, "");
    EXPECT_TRUE(demo.Demo);
    EXPECT_EQ(demo.TowerSeed, 3u);
    EXPECT_FALSE(Parse({}).TowerSeed);
    EXPECT_FALSE(Parse({}).DailyTower);
}

TEST(CommandLineTower, RefusesWhatIsNotASeed)
{
    const std::string notASeed = "--tower needs a seed (a whole number from 0 to 18446744073709551615) or daily";
    // 18446744073709551616 is one past the largest seed and must be refused, not wrapped to 0.
    // Likewise -1 must not wrap to the largest seed, 12abc must not pass as 12, and daily counts
    // only in lower case.
    for (const char* value : {"x", "-1", "+1", "4.2", "18446744073709551616", "12abc", "", "Daily"})
        EXPECT_EQ(Parse({"--tower", value}).Error, notASeed) << '"' << value << '"';
    // A missing value gets the same message as a bad one.
    EXPECT_EQ(Parse({"--tower"}).Error, notASeed);
    // A repeat is refused even when both values agree, as with daily below.
    EXPECT_EQ(Parse({"--tower", "1", "--tower", "2"}).Error, "--tower is given twice");
    EXPECT_EQ(Parse({"--tower", "daily", "--tower", "daily"}).Error, "--tower is given twice");
}

} // namespace
