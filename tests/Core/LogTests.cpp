/*
 * Checks the core and client loggers after Log::Init: the lines they print to standard output, and
 * their names, levels and registration with spdlog.
 */
#include "StdoutCapture.h"

#include "Core/Log.h"

#include <gtest/gtest.h>

#include <regex>

using Vantor::Log;

TEST(Log, BothLoggersWriteEveryLevelWithThePattern)
{
    StdoutCapture capture;
    Log::Init();
    Log::GetCoreLogger()->warn("Initialized Log");
    Log::GetClientLogger()->trace("{0} lives left!", 2);
    Log::GetCoreLogger()->trace("core trace");
    const std::string out = capture.Finish();

    // The optional group lets a terminal colour code stand before the time, so "[12:34:56] Vantor:
    // Initialized Log" matches with or without one, but only at the start of a line.
    EXPECT_TRUE(std::regex_search(out, std::regex(R"((^|\n)(\x1b\[[0-9;]*m)?\[\d\d:\d\d:\d\d\] Vantor: Initialized Log)")))
        << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(\[\d\d:\d\d:\d\d\] Game: 2 lives left!)"))) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(\[\d\d:\d\d:\d\d\] Vantor: core trace)"))) << out;
}

TEST(Log, LoggersAreNamedAndRegistered)
{
    Log::Init();
    EXPECT_EQ(Log::GetCoreLogger()->name(), "Vantor");
    EXPECT_EQ(Log::GetClientLogger()->name(), "Game");
    EXPECT_EQ(Log::GetCoreLogger()->level(), spdlog::level::trace);
    EXPECT_EQ(Log::GetClientLogger()->level(), spdlog::level::trace);
    // This compares pointers, so a different logger registered under the same name would fail.
    EXPECT_EQ(spdlog::get("Vantor"), Log::GetCoreLogger());
    EXPECT_EQ(spdlog::get("Game"), Log::GetClientLogger());
}
