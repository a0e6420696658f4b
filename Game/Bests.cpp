/*
 * Keeps the player's best times and the recording of the best climb between sessions. The
 * constructor loads both for one tower and puts a damaged file aside; after a won run, AddWonRun
 * compares it with the times in memory and writes what improved. The times pass through
 * FormatBestTimes and ParseBestTimes, so a change to one must be matched in the other. Writable
 * governs saving for both files: once it is false, bests still improve in memory, but Write does
 * nothing.
 */
#include "Bests.h"

#include "KeyValueFile.h"
#include "ParseNumber.h"

#include "Core/Log.h"
#include "Core/PlayerFiles.h"

#include <string_view>

namespace {

constexpr std::string_view Header = "vantor-bests";
constexpr int Version = 1;
constexpr const char* RunKey = "run";
// The index is the package's place in Splits, so package1 is read from and written to Splits[0].
constexpr const char* PackageKeys[RunTimer::PackageCount] = {"package1", "package2", "package3", "package4"};

// A positive number of steps, taken only when all of the text is one.
std::optional<uint64_t> ParseSteps(std::string_view text)
{
    const std::optional<uint64_t> steps = ParseNumber<uint64_t>(text);
    // A best of 0 steps could never be beaten, since a new time must be strictly lower.
    if (!steps || *steps == 0)
        return std::nullopt;
    return steps;
}

} // namespace

std::string FormatBestTimes(const BestTimes& times)
{
    std::string text = std::string(Header) + ' ' + std::to_string(Version) + '\n' +
                       "# The best climb and the best time at each package, in steps of 1/60 s.\n";
    if (times.Run)
        text += std::string(RunKey) + '=' + std::to_string(*times.Run) + '\n';
    // A package without a split gets no line, and so reads back as having none.
    for (size_t i = 0; i < times.Splits.size(); ++i) {
        if (times.Splits[i])
            text += std::string(PackageKeys[i]) + '=' + std::to_string(*times.Splits[i]) + '\n';
    }
    return text;
}

std::optional<BestTimes> ParseBestTimes(const std::string& text, std::string& error)
{
    const std::optional<std::vector<KeyValueLine>> pairs =
        ParseKeyValueFile(text, Header, Version, "a bests file", error);
    if (!pairs)
        return std::nullopt;
    BestTimes times;
    for (const KeyValueLine& pair : *pairs) {
        const auto fail = [&](const std::string& reason) {
            error = LineError(pair, reason);
            return std::nullopt;
        };
        const std::string& key = pair.Key;
        const std::optional<uint64_t> steps = ParseSteps(pair.Value);
        // The slot points at the field the key names and stays null for an unknown key. Being a
        // pointer, it also shows whether an earlier line has already filled that field.
        std::optional<uint64_t>* slot = key == RunKey ? &times.Run : nullptr;
        for (size_t i = 0; i < times.Splits.size(); ++i) {
            if (key == PackageKeys[i])
                slot = &times.Splits[i];
        }
        if (!slot)
            return fail("unknown key \"" + key + "\"");
        if (*slot)
            return fail("\"" + key + "\" given twice");
        if (!steps)
            return fail("\"" + key + "\" is not a positive whole number of steps");
        *slot = steps;
    }
    return times;
}

std::filesystem::path PersonalBests::DefaultDirectory()
{
    const std::filesystem::path data = Vantor::DataHome();
    // An empty path stays empty, which the constructor takes as no saving; joined with the name it
    // would become a path relative to the working directory.
    return data.empty() ? data : data / "vantor-container-climb";
}

PersonalBests::PersonalBests(std::filesystem::path directory, std::optional<uint64_t> tower)
    : Directory(std::move(directory)), TowerSuffix(tower ? "-tower-" + std::to_string(*tower) : "")
{
    if (Directory.empty()) {
        Writable = false;
        return;
    }
    Load();
}

void PersonalBests::Load()
{
    std::string text;
    std::string reason;
    const std::filesystem::path timesPath = GetTimesPath();
    // A missing file is no problem: the times stay empty, and the first won run sets them.
    switch (Vantor::ReadPlayerFile(timesPath, text, reason)) {
    case Vantor::PlayerFileState::Missing: break;
    case Vantor::PlayerFileState::Unreadable: SetAside(timesPath, reason); break;
    case Vantor::PlayerFileState::Readable:
        if (std::optional<BestTimes> times = ParseBestTimes(text, reason))
            Times = *times;
        else
            SetAside(timesPath, "it is damaged: " + reason);
        break;
    }

    const std::filesystem::path runPath = GetBestRunPath();
    std::error_code ignored;
    // With an error_code given, exists reports trouble by returning false instead of throwing.
    if (!std::filesystem::exists(runPath, ignored))
        return;
    std::string error;
    BestRun = Vantor::ReadInputRecording(runPath, error);
    if (!BestRun)
        SetAside(runPath, "it is damaged: " + error);
}

void PersonalBests::SetAside(const std::filesystem::path& path, const std::string& problem)
{
    const auto& log = Vantor::Log::GetClientLogger();
    std::string error;
    const std::filesystem::path aside = Vantor::SetAsideDamaged(path, error);
    if (aside.empty()) {
        // Left where it is, it must not be written over either.
        Writable = false;
        log->warn("Bests file {0} cannot be used ({1}) nor set aside ({2}); the game plays on without saving bests",
                  path.string(), problem, error);
        return;
    }
    log->warn("Bests file {0} cannot be used ({1}); it is kept as {2} and the game plays on without it",
              path.string(), problem, aside.string());
}

void PersonalBests::Write(const std::filesystem::path& path, const std::string& text)
{
    if (!Writable)
        return;
    std::string error;
    if (!Vantor::WriteFileAtomically(path, text, error))
        Vantor::Log::GetClientLogger()->warn("The best climb cannot be saved: {0}", error);
}

RunResult PersonalBests::AddWonRun(const RunTimer& timer, const Vantor::InputRecording& run)
{
    // The result is taken from Times before anything is updated. Against a best of 2473, a run of
    // 2472 steps is a new best and one of 2473 is not.
    RunResult result{timer.GetSteps(), !Times.Run || timer.GetSteps() < *Times.Run, Times.Run};
    BestTimes improved = Times;
    if (result.NewBest)
        improved.Run = result.Time;
    // Splits are judged apart from the whole climb: a slower run that reached a package in 575
    // steps still replaces a split of 590.
    for (int i = 0; i < RunTimer::PackageCount; ++i) {
        std::optional<uint64_t>& best = improved.Splits[static_cast<size_t>(i)];
        if (const std::optional<uint64_t> split = timer.GetSplit(i); split && (!best || *split < *best))
            best = split;
    }
    // Nothing was beaten, so neither file is touched.
    if (improved == Times)
        return result;

    // The recording first: bests that name a time always have its climb beside them.
    if (result.NewBest) {
        BestRun = run;
        Write(GetBestRunPath(), Vantor::FormatInputRecording(run));
    }
    Times = improved;
    Write(GetTimesPath(), FormatBestTimes(Times));
    return result;
}
