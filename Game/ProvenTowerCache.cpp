/*
 * Keeps, for each seed, which tower candidate was proven climbable and the recorded climb that
 * proved it, so that the proof need not be repeated. Find trusts nothing it reads: it rebuilds the
 * tower, compares a hash of its tables and replays the climb before giving it back. Files that
 * fail are set aside with a warning and the caller gets nothing, as if the seed had no entry. Keep
 * writes the pair of files and refuses to overwrite a damaged one. An empty directory turns both
 * off.
 */
#include "ProvenTowerCache.h"

#include "KeyValueFile.h"
#include "ParseNumber.h"

#include "LevelChecks.h"
#include "LevelRun.h"
#include "Moves.h"

#include "Core/Log.h"
#include "Core/PlayerFiles.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

namespace {

// FormatEntry writes this header and version and ParseEntry expects them, so the two must change
// together.
constexpr std::string_view Header = "vantor-proven-tower";
constexpr int Version = 1;

// Every key is required and no other is allowed. A key added to FormatEntry must be added here
// too, or Find sets aside the entries Keep has just written.
constexpr const char* Keys[] = {"proof", "rules", "candidate", "tables"};

// What an entry holds.
struct Entry {
    int Proof = 0;
    std::string Rules;
    int Candidate = 0;
    std::string Tables;
};

// On failure returns nothing and puts the reason into `error`.
std::optional<Entry> ParseEntry(const std::string& text, std::string& error)
{
    const std::optional<std::vector<KeyValueLine>> pairs =
        ParseKeyValueFile(text, Header, Version, "a proven tower", error);
    if (!pairs)
        return std::nullopt;
    std::map<std::string, std::string> values;
    for (const KeyValueLine& pair : *pairs) {
        if (std::find(std::begin(Keys), std::end(Keys), pair.Key) == std::end(Keys)) {
            error = LineError(pair, "unknown key \"" + pair.Key + "\"");
            return std::nullopt;
        }
        // emplace leaves an existing key alone and reports false, which is how a second line for
        // the same key is caught.
        if (!values.emplace(pair.Key, pair.Value).second) {
            error = LineError(pair, "\"" + pair.Key + "\" given twice");
            return std::nullopt;
        }
    }
    for (const char* key : Keys) {
        // operator[] creates an empty value for a key that was not given, so a missing key and an
        // empty one fail alike.
        if (values[key].empty()) {
            error = "no \"" + std::string(key) + "\"";
            return std::nullopt;
        }
    }
    const std::optional<int> proof = ParseNumber<int>(values["proof"]);
    const std::optional<int> candidate = ParseNumber<int>(values["candidate"]);
    if (!proof || !candidate) {
        error = "\"proof\" and \"candidate\" must be whole numbers";
        return std::nullopt;
    }
    return Entry{*proof, values["rules"], *candidate, values["tables"]};
}

// Entries are matched on this text, not on the numbers: shares of 0.25 and 0.5 with 3 climbs give
// "0.25 0.5 3". %g keeps six significant digits, so shares that differ only beyond those count as
// the same rules.
std::string FormatRules(const TowerProofRules& rules)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%g %g %d", static_cast<double>(rules.LegShare),
                  static_cast<double>(rules.WinShare), rules.Climbs);
    return text;
}

// 64-bit FNV-1a: small, fixed, and the same on every machine.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 14695981039346656037u)
{
    for (const char byte : bytes) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and would
        // change the upper bits of the hash, giving different results on different machines.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211u;
    }
    return hash;
}

// Whether the climb, played in the tower without a window, collects the four packages in order.
bool Wins(const Level& level, const Vantor::InputRecording& climb)
{
    LevelRun run(level);
    for (const Vantor::InputState& input : StepInputs(climb))
        run.Step(input);
    return run.GetCollected() == std::vector<int>{0, 1, 2, 3};
}

} // namespace

// Hashes all candidates from 0 up to the given one, not just the last: for candidate 2 it builds
// 0, 1 and 2 and feeds each hash into the next. A change in how an earlier candidate comes out
// therefore shows as well.
std::string CandidateTablesHash(uint64_t seed, int candidate)
{
    uint64_t hash = Fnv1a("");
    for (int i = 0; i <= candidate; ++i) {
        const std::optional<GeneratedTower> tower = BuildTowerCandidate(seed, i);
        // A candidate that could not be built still adds its own text, so one that starts or stops
        // fitting changes the hash.
        hash = Fnv1a(tower ? FormatTower(*tower) : std::string("no room\n"), hash);
    }
    // Sixteen hex digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::filesystem::path ProvenTowerCache::DefaultDirectory()
{
    const std::filesystem::path cache = Vantor::CacheHome();
    // An unknown cache home stays empty; appending to it would give a relative path and put the
    // files in the working directory.
    return cache.empty() ? cache : cache / "vantor-container-climb";
}

ProvenTowerCache::ProvenTowerCache(std::filesystem::path directory, const TowerProofRules& rules)
    : Directory(std::move(directory)), Rules(FormatRules(rules))
{
}

std::filesystem::path ProvenTowerCache::EntryPath(uint64_t seed) const
{
    // Seed 42 gives tower-42.txt, with its climb in tower-42-climb.txt.
    return Directory / ("tower-" + std::to_string(seed) + ".txt");
}

std::filesystem::path ProvenTowerCache::ClimbPath(uint64_t seed) const
{
    return Directory / ("tower-" + std::to_string(seed) + "-climb.txt");
}

std::string ProvenTowerCache::FormatEntry(uint64_t seed, int candidate) const
{
    return std::string(Header) + ' ' + std::to_string(Version) + '\n' +
           "# The candidate of this seed that was proven climbable, and what it was proven with.\n" +
           "proof=" + std::to_string(TowerProofVersion) + '\n' + "rules=" + Rules + '\n' +
           "candidate=" + std::to_string(candidate) + '\n' + "tables=" + CandidateTablesHash(seed, candidate) + '\n';
}

// The checks run from cheap to costly, and each failure returns nothing. Which file is set aside
// depends on which one is at fault.
std::optional<ProvenTower> ProvenTowerCache::Find(uint64_t seed) const
{
    if (Directory.empty())
        return std::nullopt;
    const std::filesystem::path entryPath = EntryPath(seed);
    std::string text;
    std::string reason;
    switch (Vantor::ReadPlayerFile(entryPath, text, reason)) {
    case Vantor::PlayerFileState::Missing: return std::nullopt;
    case Vantor::PlayerFileState::Unreadable: SetAside(entryPath, reason); return std::nullopt;
    case Vantor::PlayerFileState::Readable: break;
    }
    const std::optional<Entry> entry = ParseEntry(text, reason);
    if (!entry) {
        SetAside(entryPath, "it is damaged: " + reason);
        return std::nullopt;
    }
    // An outdated entry is not damaged, so it stays in place, and Keep may write over it once the
    // tower is proven again.
    if (entry->Proof != TowerProofVersion || entry->Rules != Rules) {
        Vantor::Log::GetClientLogger()->info("{0} was proven by another version of the game; it is proven again",
                                             entryPath.string());
        return std::nullopt;
    }

    const int candidate = entry->Candidate;
    std::optional<GeneratedTower> tower;
    // The range is checked before the number is used, which also bounds the number of towers
    // CandidateTablesHash builds below.
    if (candidate >= 0 && candidate < MaxTowerCandidates)
        tower = BuildTowerCandidate(seed, candidate);
    const std::vector<int> tops = tower ? tower->RouteTops() : std::vector<int>{};
    // The hash comes last because it rebuilds every candidate up to this one; it is skipped when
    // the tower is missing or fails its checks.
    if (!tower || !CheckLevel(tower->Tower, &tops).empty() || CandidateTablesHash(seed, candidate) != entry->Tables) {
        SetAside(entryPath, "candidate " + std::to_string(candidate) + " is not the tower it was proven as");
        return std::nullopt;
    }

    const std::filesystem::path climbPath = ClimbPath(seed);
    std::optional<Vantor::InputRecording> climb = Vantor::ReadInputRecording(climbPath, reason);
    if (!climb) {
        // No recording comes back for a missing file or a damaged one, so the two are told apart
        // here. A damaged climb is moved away itself; when it is missing, the entry goes, being of
        // no use without it.
        if (std::filesystem::exists(climbPath))
            SetAside(climbPath, "it is damaged: " + reason);
        else
            SetAside(entryPath, "the climb that proved it, " + climbPath.string() + ", is missing");
        return std::nullopt;
    }
    if (!Wins(tower->Tower, *climb)) {
        SetAside(climbPath, "it does not win " + tower->Tower.Name);
        return std::nullopt;
    }
    return ProvenTower{std::move(*tower), std::move(*climb)};
}

void ProvenTowerCache::Keep(const ProvenTower& proven) const
{
    // A tower without a seed has no file name to be kept under.
    if (Directory.empty() || !proven.Tower.Tower.Seed)
        return;
    const uint64_t seed = *proven.Tower.Tower.Seed;
    const auto& log = Vantor::Log::GetClientLogger();
    // The climb first: an entry always has its climb beside it.
    for (const auto& [path, bytes] : {std::pair(ClimbPath(seed), Vantor::FormatInputRecording(proven.Climb)),
                                      std::pair(EntryPath(seed), FormatEntry(seed, proven.Tower.Candidate))}) {
        // Asked for each file just before it is written; a refusal or a failed write stops the
        // loop, so no entry is written after a climb that was not.
        if (!MayReplace(path, path == EntryPath(seed))) {
            log->warn("{0} is damaged and kept as it is; {1} is not kept as proven", path.string(),
                      proven.Tower.Tower.Name);
            return;
        }
        std::string error;
        if (!Vantor::WriteFileAtomically(path, bytes, error)) {
            log->warn("{0} cannot be kept as proven: {1}", proven.Tower.Tower.Name, error);
            return;
        }
    }
}

// When the file cannot be moved it stays where it is, and MayReplace then keeps Keep from
// overwriting it if it is unreadable or does not parse.
void ProvenTowerCache::SetAside(const std::filesystem::path& path, const std::string& problem) const
{
    const auto& log = Vantor::Log::GetClientLogger();
    std::string error;
    const std::filesystem::path aside = Vantor::SetAsideDamaged(path, error);
    if (aside.empty()) {
        log->warn("Proven tower file {0} cannot be used ({1}) nor set aside ({2}); the tower is proven again",
                  path.string(), problem, error);
        return;
    }
    log->warn("Proven tower file {0} cannot be used ({1}); it is kept as {2} and the tower is proven again",
              path.string(), problem, aside.string());
}

bool ProvenTowerCache::MayReplace(const std::filesystem::path& path, bool entry) const
{
    std::string text;
    std::string reason;
    switch (Vantor::ReadPlayerFile(path, text, reason)) {
    case Vantor::PlayerFileState::Missing: return true;
    case Vantor::PlayerFileState::Unreadable: return false;
    case Vantor::PlayerFileState::Readable: break;
    }
    // Only the form counts: an entry from other rules or another proof version parses and may be
    // replaced. `entry` tells which of the two formats to expect.
    return entry ? ParseEntry(text, reason).has_value() : Vantor::ReadInputRecording(path, reason).has_value();
}
