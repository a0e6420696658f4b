#include "LevelChecks.h"
#include "TowerGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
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
    std::ostringstream command;
    command << TOWER_GENERATOR << ' ' << seed << " --tables";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.str().c_str(), "r"), pclose);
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

// The box of a top of the route (see TowerLeg): a container, or the pushed crate in its goal.
LevelBox TopBox(const GeneratedTower& tower, int top)
{
    const Level& level = tower.Tower;
    if (top < static_cast<int>(level.Containers.size()))
        return ContainerBox(level.Containers[static_cast<size_t>(top)]);
    const glm::vec3 size = level.Cubes[static_cast<size_t>(top) - level.Containers.size()].Size;
    const glm::vec3 goal = level.CrateGoal->FootprintCentre;
    const glm::vec3 half(0.5f * size.x, 0.0f, 0.5f * size.z);
    return {goal - half, goal + half + glm::vec3(0.0f, size.y, 0.0f)};
}

glm::vec2 Ahead(float heading)
{
    const float radians = glm::radians(heading);
    return {-std::sin(radians), -std::cos(radians)};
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
        ASSERT_TRUE(tower.Push);
        ASSERT_TRUE(level.CrateGoal);
        EXPECT_EQ(level.CrateGoal->Cube, static_cast<size_t>(tower.Push->Cube));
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
// the last one landed on, and the packages wait on the route's tops, the last at its end. The
// two legs over the pushed crate have no gap to cross: the crate stands on the top before it and
// against the one after it, from which it leaves little room to run.
TEST(TowerGenerator, TheRouteIsAChainOfComfortableJumps)
{
    for (const uint64_t seed : Seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedTower tower = Generate(seed);
        const Level& level = tower.Tower;
        ASSERT_GE(tower.Route.size(), 12u);
        ASSERT_TRUE(tower.Push);
        EXPECT_EQ(ContainerUnder(level, level.PlayerStart.x, level.PlayerStart.z, level.PlayerStart.y),
                  tower.Route.front().From);
        for (size_t i = 0; i < tower.Route.size(); ++i) {
            SCOPED_TRACE("leg " + std::to_string(i + 1));
            const TowerLeg& leg = tower.Route[i];
            if (i > 0) {
                EXPECT_EQ(leg.From, tower.Route[i - 1].To);
            }
            const int leg0 = tower.Push->Leg;
            const bool overTheCrate = static_cast<int>(i) == leg0 || static_cast<int>(i) == leg0 + 1;
            const bool wide = leg.Gap > TowerJumps::MaxGap / 1000.0f + 1e-4f;
            EXPECT_GE(leg.Rise, TowerJumps::MinRise / 1000.0f - 1e-4f);
            EXPECT_LE(leg.Rise, (wide ? TowerJumps::MaxLongRise : TowerJumps::MaxRise) / 1000.0f + 1e-4f);
            if (overTheCrate) {
                EXPECT_EQ(leg.Gap, 0.0f);
            } else {
                EXPECT_GE(leg.Gap, TowerJumps::MinGap / 1000.0f - 1e-4f);
                EXPECT_LE(leg.Gap, TowerJumps::MaxLongGap / 1000.0f + 1e-4f);
            }
            if (static_cast<int>(i) != leg0 + 1) {
                EXPECT_GE(leg.RunUp, TowerJumps::MinRunUp / 1000.0f);
            }
            const LevelBox from = TopBox(tower, leg.From);
            const LevelBox to = TopBox(tower, leg.To);
            EXPECT_NEAR(leg.Rise, to.Max.y - from.Max.y, 1e-3f);
            EXPECT_EQ(std::fmod(leg.Heading, 90.0f), 0.0f);
            // The take-off spot is on From, the landing spot on To, and the one lies ahead of the other.
            EXPECT_TRUE(from.Covers(leg.TakeOff.x, leg.TakeOff.y));
            EXPECT_TRUE(to.Covers(leg.Landing.x, leg.Landing.y));
            if (leg.From < static_cast<int>(level.Containers.size())) {
                EXPECT_EQ(ContainerUnder(level, leg.TakeOff.x, leg.TakeOff.y, from.Max.y + 0.01f), leg.From);
            }
            if (leg.To < static_cast<int>(level.Containers.size())) {
                EXPECT_EQ(ContainerUnder(level, leg.Landing.x, leg.Landing.y, to.Max.y + 0.01f), leg.To);
            }
            const glm::vec2 ahead = Ahead(leg.Heading);
            EXPECT_GT(glm::dot(leg.Landing - leg.TakeOff, ahead), leg.Gap);
            EXPECT_NEAR(std::abs(glm::dot(leg.Landing - leg.TakeOff, glm::vec2(ahead.y, -ahead.x))), 0.0f, 1e-3f);
        }
        const std::vector<int> tops = tower.RouteTops();
        for (const int top : tower.PackageTops)
            EXPECT_NE(std::find(tops.begin(), tops.end(), top), tops.end());
        EXPECT_EQ(tower.PackageTops[3], tops.back());
    }
}

// The push, from its tables: the crate, a design's small one, stands on the top its leg takes off
// from, and the robot stands behind it with room to spare, facing the way of the legs over it
// and the crate's goal; the next top is out of a jump's reach but a comfortable jump above the
// crate; and the crate starts too far from that top for a jump from it to reach.
TEST(TowerGenerator, ThePushMakesAStepAgainstATopOutOfReach)
{
    for (const uint64_t seed : Seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedTower tower = Generate(seed);
        const Level& level = tower.Tower;
        ASSERT_TRUE(tower.Push);
        const TowerPush& push = *tower.Push;
        const TowerLeg& onto = tower.Route[static_cast<size_t>(push.Leg)];
        const TowerLeg& off = tower.Route[static_cast<size_t>(push.Leg + 1)];
        EXPECT_EQ(onto.To, tower.CubeTop(push.Cube));
        EXPECT_EQ(off.From, onto.To);
        EXPECT_EQ(onto.Heading, push.Heading);
        EXPECT_EQ(off.Heading, push.Heading);
        EXPECT_EQ(push.Steps, TowerPushes::Steps);

        const CubeSpawn& crate = level.Cubes[static_cast<size_t>(push.Cube)];
        EXPECT_EQ(crate.Size, glm::vec3(2.0f));
        const LevelBox top = TopBox(tower, onto.From);
        EXPECT_TRUE(top.Covers(crate.Position.x, crate.Position.z, 1.0f));
        EXPECT_EQ(top.Max.x - top.Min.x > top.Max.z - top.Min.z, push.Heading == 90.0f || push.Heading == 270.0f);
        EXPECT_NEAR(std::max(top.Max.x - top.Min.x, top.Max.z - top.Min.z), TowerPushes::Top / 1000.0f, 1e-3f);
        // Behind the crate, on the top with room behind, and the goal straight ahead.
        const glm::vec2 ahead = Ahead(push.Heading);
        const glm::vec2 middle(crate.Position.x, crate.Position.z);
        const glm::vec2 goal(level.CrateGoal->FootprintCentre.x, level.CrateGoal->FootprintCentre.z);
        EXPECT_NEAR(glm::dot(middle - push.Spot, ahead), TowerPushes::Behind / 1000.0f, 1e-3f);
        EXPECT_TRUE(top.Covers(push.Spot.x, push.Spot.y, 0.9f));
        EXPECT_NEAR(glm::length(goal - middle - ahead * glm::dot(goal - middle, ahead)), 0.0f, 1e-3f);
        const float travel = glm::dot(goal - middle, ahead);
        EXPECT_GT(travel, 10.0f); // from its start, the next top is further than a jump from the crate carries

        const LevelBox next = TopBox(tower, off.To);
        EXPECT_GE(next.Max.y - top.Max.y, TowerJumps::OutOfReach / 1000.0f - 1e-3f);
        EXPECT_LE(off.Rise, TowerJumps::MaxRise / 1000.0f + 1e-4f);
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
    EXPECT_EQ(Fnv1a(tables), 8730442805435498503u) << tables.substr(0, 400);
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
