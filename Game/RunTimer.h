#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The clock of one climb, in simulation steps (1/60 s each), so a pause or a slow frame never
// counts. It starts with the first step in which the player moves or jumps and stops at the step
// that collects the fourth package; falls keep it running. Each package collected on the way is a
// split: the time at which it was collected.
class RunTimer {
public:
    static constexpr int PackageCount = 4;
    static constexpr uint64_t StepsPerSecond = 60;
    // A split is shown this long after its package is collected.
    static constexpr uint64_t SplitShownSteps = 3 * StepsPerSecond;

    // Back to a clock that has not started.
    void Reset() { *this = RunTimer(); }

    // One simulation step, in which the player did or did not ask the character to move or jump.
    // Call it before the step's packages are collected.
    void Step(bool moving);
    // The step collected package `package` (0 to 3): its split is the time now. The fourth
    // package to be collected stops the clock.
    void Collect(int package);

    bool HasStarted() const { return Started; }
    bool IsFinished() const { return Finished; }
    bool IsRunning() const { return Started && !Finished; }
    // Steps since the start, up to the finish.
    uint64_t GetSteps() const { return Steps; }
    // When a package was collected in this run, if it was since the clock started.
    std::optional<uint64_t> GetSplit(int package) const { return Splits[static_cast<size_t>(package)]; }
    // The package whose split is shown now, for SplitShownSteps after its collection; -1 for none.
    int GetShownSplit() const { return ShownSplit; }

private:
    bool Started = false;
    bool Finished = false;
    uint64_t Steps = 0;
    int Collected = 0;
    std::array<std::optional<uint64_t>, PackageCount> Splits{};
    int ShownSplit = -1;
    uint64_t ShownFor = 0; // steps the shown split has been on
};

// A time of `steps` simulation steps as minutes, seconds and hundredths ("M:SS.cc"), written into
// the caller's buffer.
std::string_view FormatRunTime(std::array<char, 32>& buffer, uint64_t steps);
// The difference of `steps` to `best` with its sign ("-1.35", "+0.50", "+1:02.00" past a minute).
std::string_view FormatRunTimeDifference(std::array<char, 32>& buffer, uint64_t steps, uint64_t best);
