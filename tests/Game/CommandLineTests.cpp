/*
 * Checks how ParseCommandLine turns a program's arguments into options or a reason for refusing
 * them. Each case in the table at the end supplies the arguments and the expected result, and the
 * single test body runs once per case. The parser reports a refusal through the Error text, which
 * is compared in every case.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CommandLineCase {
    const char* Name;
    std::vector<const char*> Arguments; // after the program's name
    bool Demo;
    std::optional<std::filesystem::path> ReplayFrom;
    std::optional<std::filesystem::path> RecordTo;
    bool Help;
    // Empty when the arguments are accepted; otherwise the exact text of the refusal.
    const char* Error;
};

void PrintTo(const CommandLineCase& line, std::ostream* out)
{
    *out << line.Name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, IsReadIntoOptionsOrRefusedWithAReason)
{
    // The program's name takes the first place, as in main, so a case with no arguments still
    // passes a count of 1.
    std::vector<const char*> argv = {"VantorGame"};
    argv.insert(argv.end(), GetParam().Arguments.begin(), GetParam().Arguments.end());
    const CommandLine options = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.Error, GetParam().Error);
    // After a refusal the other options are not compared, so the values a refused case lists for
    // them are only fillers.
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

} // namespace
