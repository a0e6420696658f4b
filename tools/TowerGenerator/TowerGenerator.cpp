// Generates a tower from a seed and prints what it is, beside the design's tower; with --tables,
// prints its tables and planned route instead, byte for byte the same for the same seed. With
// --prove, a candidate is offered only once a person is shown to be able to climb it: its route
// driven through the game's controls, every jump holding across its grid of presses and turns,
// and the player model winning enough whole climbs. The model's climbs end once they settle the
// verdict; --all-climbs climbs all of them, for the figures. --record keeps the proving climb as a
// recording.
//
//   TowerGenerator 42                  figures of tower 42
//   TowerGenerator daily --tables      today's tower's tables and route
//   TowerGenerator 42 --containers 150 a tower of 150 containers
//   TowerGenerator 42 --prove --record tower-42.txt
//   TowerGenerator 42 --prove --all-climbs

#include "LevelChecks.h"
#include "LevelRun.h"
#include "Moves.h"
#include "ParseNumber.h"
#include "TowerGenerator.h"
#include "TowerProof.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage =
    "usage: TowerGenerator SEED|daily [--containers N] [--tables] [--prove [--threads N] [--all-climbs] "
    "[--record FILE]]\n";

float Highest(const Level& level)
{
    float top = 0.0f;
    for (const ContainerPlacement& container : level.Containers)
        top = std::max(top, ContainerBox(container).Max.y);
    return top;
}

void PrintFigures(const char* name, const Level& level, size_t legs, double milliseconds)
{
    std::printf("%-24s %4zu containers %3zu cubes  top %5.1f m  packages at", name, level.Containers.size(),
                level.Cubes.size(), Highest(level));
    for (const PackageData& package : level.Packages)
        std::printf(" %5.1f", package.Marker.y);
    std::printf(" m");
    if (legs > 0)
        std::printf("  %zu legs  %.1f ms", legs, milliseconds);
    const size_t problems = CheckLevel(level, nullptr, level.Seed ? LevelCheckLimits{} : HandPlaced).size();
    std::printf("  checks: %s\n", problems == 0 ? "pass" : (std::to_string(problems) + " problems").c_str());
}

// The floor a proof's time is stated against, measured in the same run on one thread: a step
// of the windowless game with the robot standing on the design tower's first container, alone.
double BareStepSeconds()
{
    constexpr int Steps = 6000;
    Level bare = DesignTower();
    bare.Containers.resize(1);
    bare.Cubes.clear();
    LevelRun run(bare);
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < Steps; ++step)
        run.Step({});
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Steps;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<uint64_t> seed;
    TowerOptions options;
    bool tables = false;
    bool prove = false;
    TowerProofRules rules;
    std::optional<std::filesystem::path> recordTo;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::optional<uint64_t> number = ParseNumber<uint64_t>(argument);
        // The number after an option, 0 when there is none: no option takes 0.
        const uint64_t next = i + 1 < argc ? ParseNumber<uint64_t>(argv[i + 1]).value_or(0) : 0;
        if (argument == "--tables") {
            tables = true;
        } else if (argument == "--prove") {
            prove = true;
        } else if (argument == "--threads" && next >= 1 && next <= 64) {
            rules.Threads = static_cast<int>(next);
            ++i;
        } else if (argument == "--all-climbs") {
            rules.EveryClimb = true;
        } else if (argument == "--record" && i + 1 < argc) {
            recordTo = argv[++i];
        } else if (argument == "--containers" && next >= 43 && next <= 150) {
            options.Containers = static_cast<int>(next);
            ++i;
        } else if (argument == "daily" && !seed) {
            seed = TodaysSeed();
        } else if (!seed && number) {
            seed = number;
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    if (!seed || ((recordTo || rules.EveryClimb) && !prove)) {
        std::cerr << Usage;
        return 2;
    }

    // The proof of each candidate tried, the last one kept for its figures and its climb.
    TowerProof proof;
    TowerGate gate;
    if (prove) {
        gate = [&](const GeneratedTower& candidate) {
            proof = ProveTower(candidate, rules);
            std::cerr << candidate.Tower.Name << ", candidate " << candidate.Candidate << ": "
                      << (proof.Proven ? "proven" : "not proven") << ", " << proof.Verdict << '\n';
            return proof.Proven;
        };
    }
    const auto start = std::chrono::steady_clock::now();
    const std::optional<GeneratedTower> tower = GenerateTower(*seed, options, gate);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!tower) {
        std::cerr << "TowerGenerator: no candidate of seed " << *seed << " fits\n";
        return 1;
    }
    if (tables) {
        std::cout << FormatTower(*tower);
        return 0;
    }
    PrintFigures("the design's tower", DesignTower(), 0, 0.0);
    const std::string name = tower->Tower.Name + " (candidate " + std::to_string(tower->Candidate) + ")";
    PrintFigures(name.c_str(), tower->Tower, tower->Route.size(), milliseconds);
    if (!prove)
        return 0;
    std::printf("proof: %s; every jump's share of its grid:", proof.Verdict.c_str());
    for (float share : proof.LegShares)
        std::printf(" %.0f%%", 100.0f * share);
    std::printf("\nwhole climbs by the player model: %s\n", DescribeWinRate(proof.Climbs).c_str());
    std::printf("proof of the tower offered: %.1f s (driving the route %.1f s, its jumps %.1f s, whole climbs %.1f s); "
                "demo %zu steps (%.0f s)\n",
                proof.Seconds(), proof.DriveSeconds, proof.LegSeconds, proof.ClimbSeconds, proof.Demo.size(),
                static_cast<double>(proof.Demo.size()) / 60.0);
    const double step = BareStepSeconds();
    std::printf("floor, a bare step of the windowless game: %.2f us; the proof took %.1f million of them, every "
                "candidate %.1f million\n",
                1e6 * step, proof.Seconds() / step / 1e6, milliseconds / 1000.0 / step / 1e6);
    if (recordTo) {
        std::string error;
        const std::optional<std::vector<int>> collected = RecordClimb(proof.Demo, *recordTo, error, tower->Tower);
        if (!collected || *collected != std::vector<int>{0, 1, 2, 3}) {
            std::cerr << "TowerGenerator: the climb was not recorded: " << (collected ? "it does not win" : error) << '\n';
            return 1;
        }
        std::printf("recorded the climb to %s\n", recordTo->string().c_str());
    }
    return 0;
}
