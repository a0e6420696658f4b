#include "LevelChecks.h"
#include "TowerGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

const uint64_t Seeds[] = {1, 2, 3, 42, 1000, 20250314, 0xFFFFFFFFFFFFFFFFull};

GeneratedTower Generate(uint64_t seed, const TowerOptions& options = {})
{
    std::optional<GeneratedTower> tower = GenerateTower(seed, options);
    if (!tower) {
        ADD_FAILURE() << "seed " << seed << " gave no tower";
        return {};
    }
    return *tower;
}

// The text the TowerGenerator tool prints, run as a process of its own.
std::string ToolTables(uint64_t seed)
{
    const std::string command = std::string(TOWER_GENERATOR) + ' ' + std::to_string(seed) + " --tables";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string text;
    char buffer[4096];
    while (const size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        text.append(buffer, read);
    return text;
}

uint64_t Fnv1a(const std::string& text)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 0x100000001B3ull;
    return hash;
}

float TopOf(const Level& level, int container)
{
    return ContainerBox(level.Containers[static_cast<size_t>(container)]).Max.y;
}

TEST(TowerGenerator, EverySeedGivesATowerThatPassesTheLevelsChecks)
{
    for (const uint64_t seed : Seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedTower tower = Generate(seed);
        const Level& level = tower.Tower;
        const std::vector<int> tops = tower.RouteTops();
        EXPECT_EQ(CheckLevel(level, &tops), std::vector<std::string>{});

        EXPECT_EQ(level.Seed, seed);
        EXPECT_EQ(level.Name, "Tower " + std::to_string(seed));
        EXPECT_GE(level.Containers.size(), 43u);
        EXPECT_LE(level.Containers.size(), 150u);
        EXPECT_GE(level.Cubes.size(), 1u);
        EXPECT_FALSE(level.CrateGoal);
        std::set<int> models;
        for (const ContainerPlacement& container : level.Containers)
            models.insert(container.Model);
        EXPECT_EQ(models, (std::set<int>{1, 2, 3, 4}));
        for (const CubeSpawn& cube : level.Cubes) {
            const std::set<std::array<float, 3>> designSizes = {{2, 2, 2}, {4, 4, 4}, {3, 6, 3}};
            EXPECT_TRUE(designSizes.count({cube.Size.x, cube.Size.y, cube.Size.z})) << cube.Size.x << ' ' << cube.Size.y;
        }
        // The lights climb with the route.
        for (size_t i = 1; i < level.Lights.size(); ++i)
            EXPECT_GE(level.Lights[i].y, level.Lights[i - 1].y);
    }
}

// Each leg of the route is a jump of the comfortable kind, along the plan's axes, from the top
// the last one landed on, and the packages wait on the route's tops, the last at its end.
TEST(TowerGenerator, TheRouteIsAChainOfComfortableJumps)
{
    for (const uint64_t seed : Seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedTower tower = Generate(seed);
        const Level& level = tower.Tower;
        ASSERT_GE(tower.Route.size(), 12u);
        EXPECT_EQ(ContainerUnder(level, level.PlayerStart.x, level.PlayerStart.z, level.PlayerStart.y),
                  tower.Route.front().From);
        for (size_t i = 0; i < tower.Route.size(); ++i) {
            SCOPED_TRACE("leg " + std::to_string(i + 1));
            const TowerLeg& leg = tower.Route[i];
            if (i > 0) {
                EXPECT_EQ(leg.From, tower.Route[i - 1].To);
            }
            const bool wide = leg.Gap > TowerJumps::MaxGap / 1000.0f + 1e-4f;
            EXPECT_GE(leg.Rise, TowerJumps::MinRise / 1000.0f - 1e-4f);
            EXPECT_LE(leg.Rise, (wide ? TowerJumps::MaxLongRise : TowerJumps::MaxRise) / 1000.0f + 1e-4f);
            EXPECT_GE(leg.Gap, TowerJumps::MinGap / 1000.0f - 1e-4f);
            EXPECT_LE(leg.Gap, TowerJumps::MaxLongGap / 1000.0f + 1e-4f);
            EXPECT_GE(leg.RunUp, TowerJumps::MinRunUp / 1000.0f);
            EXPECT_NEAR(leg.Rise, TopOf(level, leg.To) - TopOf(level, leg.From), 1e-3f);
            EXPECT_EQ(std::fmod(leg.Heading, 90.0f), 0.0f);
            // The take-off spot is on From, the landing spot on To, and the one lies ahead of the other.
            EXPECT_EQ(ContainerUnder(level, leg.TakeOff.x, leg.TakeOff.y, TopOf(level, leg.From) + 0.01f), leg.From);
            EXPECT_EQ(ContainerUnder(level, leg.Landing.x, leg.Landing.y, TopOf(level, leg.To) + 0.01f), leg.To);
            const float radians = glm::radians(leg.Heading);
            const glm::vec2 ahead(-std::sin(radians), -std::cos(radians));
            EXPECT_GT(glm::dot(leg.Landing - leg.TakeOff, ahead), leg.Gap);
            EXPECT_NEAR(std::abs(glm::dot(leg.Landing - leg.TakeOff, glm::vec2(ahead.y, -ahead.x))), 0.0f, 1e-3f);
        }
        const std::vector<int> tops = tower.RouteTops();
        for (const int top : tower.PackageTops)
            EXPECT_NE(std::find(tops.begin(), tops.end(), top), tops.end());
        EXPECT_EQ(tower.PackageTops[3], tops.back());
    }
}

TEST(TowerGenerator, TheSameSeedGivesTheSameBytesTwiceAndInAFreshProcess)
{
    for (const uint64_t seed : {uint64_t{7}, uint64_t{20250314}}) {
        const std::string first = FormatTower(Generate(seed));
        EXPECT_EQ(FormatTower(Generate(seed)), first);
        EXPECT_EQ(ToolTables(seed), first);
        EXPECT_EQ(ToolTables(seed), first);
    }
    EXPECT_NE(FormatTower(Generate(7)), FormatTower(Generate(8)));
}

// A player's bests and ghost for tower 42 are kept by its seed: the tower must stay the same
// from one version of the game to the next. A change to the generator that changes this figure
// gives every seed another tower.
TEST(TowerGenerator, TowerFortyTwoIsTheTowerItWas)
{
    const std::string tables = FormatTower(Generate(42));
    EXPECT_EQ(Fnv1a(tables), 11076491330346444278u) << tables.substr(0, 400);
}

TEST(TowerGenerator, BuildsTheNumberOfContainersAskedFor)
{
    for (const int count : {43, 100, 150}) {
        TowerOptions options;
        options.Containers = count;
        const GeneratedTower tower = Generate(5, options);
        EXPECT_EQ(tower.Tower.Containers.size(), static_cast<size_t>(count));
        const std::vector<int> tops = tower.RouteTops();
        EXPECT_EQ(CheckLevel(tower.Tower, &tops), std::vector<std::string>{});
    }
}

// Where the proof will stand: a candidate the gate refuses is passed over for the seed's next
// one, the same one every time; a seed none of whose candidates pass gives no tower.
TEST(TowerGenerator, ACandidateTheGateRefusesIsPassedOverForTheNext)
{
    const GeneratedTower first = Generate(11);
    std::vector<int> asked;
    const TowerGate refuseFirst = [&](const GeneratedTower& candidate) {
        asked.push_back(candidate.Candidate);
        return candidate.Candidate != first.Candidate;
    };
    const std::optional<GeneratedTower> next = GenerateTower(11, {}, refuseFirst);
    ASSERT_TRUE(next);
    EXPECT_GT(next->Candidate, first.Candidate);
    EXPECT_EQ(asked.front(), first.Candidate);
    EXPECT_NE(FormatTower(*next), FormatTower(first));
    const std::optional<GeneratedTower> again = GenerateTower(11, {}, refuseFirst);
    ASSERT_TRUE(again);
    EXPECT_EQ(FormatTower(*again), FormatTower(*next));

    EXPECT_FALSE(GenerateTower(11, {}, [](const GeneratedTower&) { return false; }));
}

TEST(TowerGenerator, TheDailySeedIsTheDate)
{
    EXPECT_EQ(DailySeed(2025, 3, 14), 20250314u);
    EXPECT_EQ(DailySeed(2031, 12, 1), 20311201u);
    EXPECT_GE(TodaysSeed(), 20240101u);
    EXPECT_EQ(TowerName(20250314), "Tower 20250314");
}

} // namespace
