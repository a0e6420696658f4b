/*
 * Counts simulation steps while a run is on, records a split for each collected package, and
 * writes step counts as clock text.
 */
#include "RunTimer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

void RunTimer::Step(bool moving)
{
    // The first moving step is itself counted.
    Started = Started || moving;
    if (IsRunning())
        ++Steps;
    if (ShownSplit >= 0 && ++ShownFor > SplitShownSteps)
        ShownSplit = -1;
}

void RunTimer::Collect(int package)
{
    if (!IsRunning())
        return;
    Splits[static_cast<size_t>(package)] = Steps;
    ShownSplit = package;
    ShownFor = 0;
    // Counts calls, so each package must be reported once per run.
    if (++Collected == PackageCount)
        Finished = true;
}

namespace {

std::string_view Written(std::array<char, 32>& buffer, int length)
{
    // snprintf returns the length it wanted, or a negative number on error; the view stays within
    // the 31 characters the buffer can hold.
    return {buffer.data(), static_cast<size_t>(std::clamp(length, 0, static_cast<int>(buffer.size()) - 1))};
}

// Hundredths of a second in `steps`, rounded down, as a clock shows them.
uint64_t Hundredths(uint64_t steps)
{
    return steps * 100 / RunTimer::StepsPerSecond;
}

} // namespace

std::string_view FormatRunTime(std::array<char, 32>& buffer, uint64_t steps)
{
    // 3725 steps give 6208 hundredths, written 1:02.08.
    const uint64_t hundredths = Hundredths(steps);
    return Written(buffer, std::snprintf(buffer.data(), buffer.size(), "%" PRIu64 ":%02" PRIu64 ".%02" PRIu64,
                                         hundredths / 6000, hundredths / 100 % 60, hundredths % 100));
}

std::string_view FormatRunTimeDifference(std::array<char, 32>& buffer, uint64_t steps, uint64_t best)
{
    // The smaller is taken from the larger, as unsigned values cannot go below zero; a tie shows
    // +0.00.
    const char sign = steps < best ? '-' : '+';
    const uint64_t hundredths = Hundredths(steps < best ? best - steps : steps - best);
    if (hundredths < 6000) {
        return Written(buffer, std::snprintf(buffer.data(), buffer.size(), "%c%" PRIu64 ".%02" PRIu64, sign,
                                             hundredths / 100, hundredths % 100));
    }
    return Written(buffer, std::snprintf(buffer.data(), buffer.size(), "%c%" PRIu64 ":%02" PRIu64 ".%02" PRIu64,
                                         sign, hundredths / 6000, hundredths / 100 % 60, hundredths % 100));
}
