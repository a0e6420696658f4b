#include "LevelChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool Mentions(const std::vector<std::string>& problems, const std::string& words)
{
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& problem) { return problem.find(words) != std::string::npos; });
}

// The design's tower, placed by hand, passes every check but resting: its containers sink into
// each other and some hang beside others (see HandPlaced).
TEST(LevelChecks, TheDesignsTowerPassesAsPlacedByHand)
{
    EXPECT_EQ(CheckLevel(DesignTower(), nullptr, HandPlaced), std::vector<std::string>{});
    const std::vector<std::string> strict = CheckLevel(DesignTower());
    EXPECT_TRUE(Mentions(strict, "container 43 floats"));
    EXPECT_TRUE(Mentions(strict, "container 34 and container 39 overlap by 1.20 m"));
}

TEST(LevelChecks, QuarterTurnsGiveTheBoxesTheBodiesFill)
{
    // Standing on end (z 90) and turned about y: 5 wide, 16.3 high, 5.3 deep.
    const LevelBox pillar = ContainerBox({3, Paint::Green, {20.0f, 10.0f, 14.0f}, {0.0f, -90.0f, 90.0f}});
    EXPECT_NEAR(pillar.Max.x - pillar.Min.x, 5.0f, 1e-5f);
    EXPECT_NEAR(pillar.Max.y - pillar.Min.y, 16.3f, 1e-5f);
    EXPECT_NEAR(pillar.Max.z - pillar.Min.z, 5.3f, 1e-5f);
    // On its side (x 90) and turned about y: the 3.45 m height lies along x.
    const LevelBox side = ContainerBox({1, Paint::Red, {0.0f, 2.5f, 0.0f}, {90.0f, 90.0f, 0.0f}});
    EXPECT_NEAR(side.Max.x - side.Min.x, 3.45f, 1e-5f);
    EXPECT_NEAR(side.Max.y - side.Min.y, 5.0f, 1e-5f);
    EXPECT_NEAR(side.Max.z - side.Min.z, 12.2f, 1e-5f);
}

// A small good level, then one fault at a time.
Level TwoStacks()
{
    Level level;
    level.Name = "two stacks";
    // A 5.3 m container on the floor with a 3.45 m one on it, and a 7.4 m one beside them.
    level.Containers = {{2, Paint::Red, {0.0f, -0.25f + 2.65f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                        {1, Paint::Blue, {0.0f, 5.05f + 1.725f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                        {4, Paint::Grey, {0.0f, -0.25f + 3.7f, 6.0f}, {0.0f, 0.0f, 0.0f}}};
    level.PlayerStart = {0.0f, 11.0f, 0.0f};
    level.Cubes = {{{-4.0f, 9.6f, 0.0f}, {2.0f, 2.0f, 2.0f}}};
    // Two packages on the lower top, two on the higher.
    for (int p = 0; p < 4; ++p) {
        const float top = p < 2 ? 7.15f : 8.5f;
        const glm::vec3 at(-5.0f + 3.0f * static_cast<float>(p), top, p < 2 ? 6.0f : 0.0f);
        level.Packages[static_cast<size_t>(p)] = {at, at + glm::vec3(0.0f, 1.8f + 0.1f * static_cast<float>(p), 0.0f),
                                                  at + glm::vec3(0.0f, 2.7f, 0.0f)};
    }
    for (size_t l = 0; l < level.Lights.size(); ++l)
        level.Lights[l] = {0.0f, 12.0f + static_cast<float>(l), 0.0f};
    return level;
}

TEST(LevelChecks, FindEachFaultOfALevel)
{
    ASSERT_EQ(CheckLevel(TwoStacks()), std::vector<std::string>{});

    Level floating = TwoStacks();
    floating.Containers[1].Position.y += 0.5f;
    EXPECT_TRUE(Mentions(CheckLevel(floating), "container 2 floats 0.50 m"));

    Level hanging = TwoStacks();
    hanging.Containers[1].Position.x += 6.5f;
    EXPECT_TRUE(Mentions(CheckLevel(hanging), "container 2 hangs off"));

    Level overlapping = TwoStacks();
    overlapping.Containers[2].Position.z = 4.5f;
    EXPECT_TRUE(Mentions(CheckLevel(overlapping), "container 1 and container 3 overlap by 0.50 m"));

    Level falling = TwoStacks();
    falling.Cubes[0].Position.x = -8.0f;
    EXPECT_TRUE(Mentions(CheckLevel(falling), "cube 1 would fall"));

    Level sinking = TwoStacks();
    std::swap(sinking.Packages[1], sinking.Packages[2]);
    EXPECT_TRUE(Mentions(CheckLevel(sinking), "package 3 is no higher than package 2"));

    Level adrift = TwoStacks();
    adrift.Packages[0].ZoneCentre.y += 4.0f;
    EXPECT_TRUE(Mentions(CheckLevel(adrift), "package 1's zone stands on no container top"));

    Level nowhere = TwoStacks();
    nowhere.PlayerStart.x = 20.0f;
    EXPECT_TRUE(Mentions(CheckLevel(nowhere), "the start is above no container"));

    Level buried = TwoStacks();
    buried.Lights[0] = {0.0f, 1.0f, 0.0f};
    EXPECT_TRUE(Mentions(CheckLevel(buried), "light 1 is inside container 1"));

    // Against a route: the packages must wait on its tops and the start above its first.
    const std::vector<int> route = {1};
    const std::vector<std::string> offRoute = CheckLevel(TwoStacks(), &route);
    EXPECT_TRUE(Mentions(offRoute, "package 1 stands on container 3, off the route"));
    EXPECT_FALSE(Mentions(offRoute, "package 3"));
    EXPECT_FALSE(Mentions(offRoute, "the start"));
    const std::vector<int> elsewhere = {2, 1};
    EXPECT_TRUE(Mentions(CheckLevel(TwoStacks(), &elsewhere), "not the route's first"));
}

// A push: a 16.3 m top with a crate near one end, and against its other end a stack 3.95 m
// higher, a step up from the crate pushed against its wall. Two packages on each top.
Level PushStep()
{
    Level level;
    level.Name = "a push";
    level.Containers = {{1, Paint::Red, {0.0f, -0.25f + 1.725f, 8.15f}, {0.0f, 90.0f, 0.0f}},
                        {3, Paint::Blue, {0.0f, 3.2f + 2.65f, 8.15f}, {0.0f, 90.0f, 0.0f}},
                        {4, Paint::Grey, {0.0f, -0.25f + 3.7f, 18.8f}, {0.0f, 0.0f, 0.0f}},
                        {2, Paint::Green, {0.0f, 7.15f + 2.65f, 18.8f}, {0.0f, 0.0f, 0.0f}}};
    level.PlayerStart = {0.0f, 11.0f, 8.0f};
    level.Cubes = {{{0.0f, 9.52f, 2.5f}, {2.0f, 2.0f, 2.0f}}};
    level.CrateGoal = CrateGoalData{0, {0.0f, 8.5f, 15.3f}};
    for (int p = 0; p < 4; ++p) {
        const glm::vec3 at(p % 2 == 0 ? -1.5f : 1.5f, p < 2 ? 8.5f : 12.45f, p < 2 ? 8.0f : 18.8f);
        level.Packages[static_cast<size_t>(p)] = {at, at + glm::vec3(0.0f, 1.8f + 0.1f * static_cast<float>(p), 0.0f),
                                                  at + glm::vec3(0.0f, 2.7f, 0.0f)};
    }
    for (size_t l = 0; l < level.Lights.size(); ++l)
        level.Lights[l] = {0.0f, 20.0f + static_cast<float>(l), 8.0f};
    return level;
}

// The route over the crate: the long top, the crate (numbered after the containers), the top beyond.
std::vector<int> OverTheCrate(const Level& level)
{
    return {1, static_cast<int>(level.Containers.size()), 3};
}

TEST(LevelChecks, FindEachFaultOfAPush)
{
    const std::vector<int> route = OverTheCrate(PushStep());
    ASSERT_EQ(CheckLevel(PushStep(), &route), std::vector<std::string>{});

    const struct {
        const char* Fault;
        void (*Make)(Level& level);
        const char* Found;
    } faults[] = {
        {"the goal over the next top", [](Level& l) { l.CrateGoal->FootprintCentre.z = 17.0f; },
         "the goal of cube 1 is not on the top it starts on"},
        {"the goal short of the wall", [](Level& l) { l.CrateGoal->FootprintCentre.z = 13.0f; },
         "the goal of cube 1 is not against the wall of container 4"},
        {"the crate in its goal from the start", [](Level& l) { l.Cubes[0].Position.z = 15.3f; },
         "cube 1 starts in its goal"},
        {"the next top within a jump",
         [](Level& l) { l.Containers[3] = {1, Paint::Green, {0.0f, 7.15f + 1.725f, 18.8f}, {}}; },
         "container 4 is in a jump's reach from container 2 without cube 1"},
        {"the next top beyond a jump from the crate",
         [](Level& l) { l.Containers[3] = {4, Paint::Green, {0.0f, 7.15f + 3.7f, 18.8f}, {}}; },
         "cube 1 in its goal is no step up to container 4"},
        {"a stack beside the next top, a step up to it",
         [](Level& l) { l.Containers.push_back({2, Paint::White, {9.0f, -0.25f + 6.1f, 18.8f}, {0.0f, 0.0f, 90.0f}}); },
         "container 5 is a step up to container 4 past cube 1"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.Fault);
        Level level = PushStep();
        fault.Make(level);
        const std::vector<int> over = OverTheCrate(level);
        const std::vector<std::string> problems = CheckLevel(level, &over);
        EXPECT_TRUE(Mentions(problems, fault.Found)) << (problems.empty() ? "no problem" : problems.front());
    }

    // Without the route, the goal is still checked against the top the crate starts on.
    Level offTop = PushStep();
    offTop.CrateGoal->FootprintCentre.z = 17.0f;
    EXPECT_TRUE(Mentions(CheckLevel(offTop), "the goal of cube 1 is not on the top it starts on"));
    std::vector<int> fromElsewhere = route;
    fromElsewhere.front() = 0;
    EXPECT_TRUE(Mentions(CheckLevel(PushStep(), &fromElsewhere),
                         "the route comes onto cube 1 from container 1, not from the top it starts on"));
}

} // namespace
