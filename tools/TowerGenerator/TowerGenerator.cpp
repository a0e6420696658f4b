// Generates a tower from a seed and prints what it is, beside the design's tower; with --tables,
// prints its tables and planned route instead, byte for byte the same for the same seed.
//
//   TowerGenerator 42                  figures of tower 42
//   TowerGenerator daily --tables      today's tower's tables and route
//   TowerGenerator 42 --containers 150 a tower of 150 containers

#include "LevelChecks.h"
#include "TowerGenerator.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage = "usage: TowerGenerator SEED|daily [--containers N] [--tables]\n";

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

bool ParseNumber(std::string_view text, uint64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<uint64_t> seed;
    TowerOptions options;
    bool tables = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        uint64_t number = 0;
        if (argument == "--tables") {
            tables = true;
        } else if (argument == "--containers" && i + 1 < argc && ParseNumber(argv[i + 1], number) && number >= 43 &&
                   number <= 150) {
            options.Containers = static_cast<int>(number);
            ++i;
        } else if (argument == "daily" && !seed) {
            seed = TodaysSeed();
        } else if (!seed && ParseNumber(argument, number)) {
            seed = number;
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    if (!seed) {
        std::cerr << Usage;
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const std::optional<GeneratedTower> tower = GenerateTower(*seed, options);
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
    return 0;
}
