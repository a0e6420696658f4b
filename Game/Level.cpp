/*
 * Holds the built-in tower as constant tables and copies them into one Level, which DesignTower
 * hands out by reference. The tables depend on each other: the crate goal refers to a cube by
 * index, and its height is the top of a container. The two Level-wide rules here are the box size
 * of a container model and the choice of respawn point, which work for any level and not just this
 * one.
 */
#include "Level.h"

namespace {

// Box sizes (x, y, z) by container model.
constexpr std::array<glm::vec3, 4> ContainerSizes = {{
    {12.2f, 3.45f, 5.0f},
    {12.2f, 5.3f, 5.0f},
    {16.3f, 5.3f, 5.0f},
    {12.2f, 7.4f, 5.0f},
}};

// About 3 m above the top of container 1, which is 2.3277 + 5.3 / 2 = 4.98 high.
const glm::vec3 PlayerStart(-2.28f, 8.0f, -5.04f);

// clang-format off
const std::array<PackageData, 4> Packages = {{
    //  marker                     zone centre                  respawn point
    { { 15.47f, 10.0f,   2.32f  }, { 15.47f, 11.97f, 2.32f  }, { 15.47f, 13.0f,  2.32f  } },
    { { -4.2f,  19.0f,  15.48f  }, { -4.2f,  20.43f, 15.48f }, { -4.2f,  21.0f,  15.48f } },
    { { -0.62f, 40.0f,   8.39f  }, { -0.62f, 41.98f, 8.39f  }, { -0.62f, 43.0f,  8.39f  } },
    { { 15.09f, 65.34f, 10.96f  }, { 15.09f, 67.34f, 10.96f }, { 15.09f, 68.34f, 10.96f } },
}};

// Order matters: BigCrateGoal means the entry at index 1, the 4 m crate, so a row added before it
// must move that index too. Positions are centres, so this crate's underside starts at 15 - 2 = 13
// and drops about 0.8 m onto container 3, whose top is at 12.21.
const std::array<CubeSpawn, 8> CubeSpawns = {{
    //  position                     size
    { {  6.84f, 13.0f,  15.35f }, { 2.0f, 2.0f, 2.0f } },
    { {  1.48f, 15.0f,   7.99f }, { 4.0f, 4.0f, 4.0f } },
    { { -5.15f, 30.0f,  -0.73f }, { 2.0f, 2.0f, 2.0f } },
    { { 17.01f, 37.0f,   0.62f }, { 3.0f, 6.0f, 3.0f } },
    { { 15.92f, 36.0f,   7.68f }, { 4.0f, 4.0f, 4.0f } },
    { { 11.01f, 35.0f,   1.91f }, { 2.0f, 2.0f, 2.0f } },
    { { -1.16f, 46.02f, 15.16f }, { 2.0f, 2.0f, 2.0f } },
    { { 20.27f, 62.61f,  9.5f  }, { 2.0f, 2.0f, 2.0f } },
}};

// Pushed 2 m towards +z across the top of container 3, the 4 m crate is a step up to the second package.
const CrateGoalData BigCrateGoal = { 1, { 1.48f, 12.21f, 9.99f } };

// Assigned whole to Level::Lights, so the count here and there must stay the same.
const std::array<glm::vec3, 10> LightPositions = {{
    { 16.81f, 20.0f,   3.72f },
    {  3.0f,  15.0f,   2.75f },
    { 12.4f,  18.0f,  13.54f },
    {  2.44f, 26.0f,  10.48f },
    {  3.81f, 36.0f,   5.39f },
    { 23.44f, 35.0f,  11.14f },
    {  7.02f, 49.18f,  9.84f },
    { 17.49f, 60.0f,  15.18f },
    { 23.67f, 62.44f, 14.08f },
    { 15.26f, 75.0f,  10.76f },
}};

const std::array<ContainerPlacement, 43> ContainerPlacements = {{
    // model  colour          position (x, y, z)                  rotation (x, y, z)
    { 2, Paint::Red,    {  1.56f,    2.3277f, -4.9344f   }, {    0.0f,   0.0f,    0.0f } }, //  1
    { 4, Paint::Orange, {  9.9759f,  3.1237f, -0.34716f  }, {    0.0f,  90.0f,    0.0f } }, //  2
    { 2, Paint::Blue,   {  1.4744f,  9.715f,   6.6981f   }, {   90.0f, -90.0f,    0.0f } }, //  3
    { 4, Paint::White,  { 15.355f,   3.0915f, -0.34916f  }, {    0.0f, -90.0f,    0.0f } }, //  4
    { 4, Paint::Green,  { -1.2851f,  3.2039f,  3.549f    }, {  180.0f,   0.0f,  180.0f } }, //  5
    { 4, Paint::Grey,   { -2.5231f,  3.0915f,  9.3131f   }, {    0.0f,   0.0f,    0.0f } }, //  6
    { 4, Paint::Black,  { 14.552f,   3.0915f,  9.3131f   }, {    0.0f,   0.0f,    0.0f } }, //  7
    { 4, Paint::Blue,   {  0.20066f, 3.0915f, 16.913f    }, {    0.0f,   0.0f,    0.0f } }, //  8
    { 3, Paint::Red,    { 15.641f,   7.6725f, 14.969f    }, {    0.0f,   0.0f,  -90.0f } }, //  9
    { 2, Paint::Green,  { 24.482f,   2.3121f, 13.681f    }, {    0.0f,  90.0f,    0.0f } }, // 10
    { 1, Paint::Green,  { 14.831f,   8.4459f,  2.2828f   }, {    0.0f,   0.0f,    0.0f } }, // 11
    { 3, Paint::Blue,   { 14.438f,   9.4187f,  7.2223f   }, {  180.0f,   0.0f,  180.0f } }, // 12
    { 2, Paint::Grey,   { -4.017f,  12.448f,   9.9435f   }, {    0.0f,   0.0f,   90.0f } }, // 13
    { 2, Paint::Orange, { -4.017f,  12.532f,  15.544f    }, {  180.0f,   0.0f,  -90.0f } }, // 14
    { 2, Paint::Black,  {  4.079f,   9.5254f, 15.104f    }, {  180.0f,   0.0f,  180.0f } }, // 15
    { 4, Paint::Red,    { -1.2851f, 18.155f,   1.9854f   }, { -180.0f,   0.0f,  270.0f } }, // 16
    { 2, Paint::Grey,   { 23.123f,  10.424f,  13.207f    }, {    0.0f,   0.0f,  -90.0f } }, // 17
    { 3, Paint::Black,  { 20.052f,  20.157f,   5.4737f   }, {    0.0f,   0.0f,  -90.0f } }, // 18
    { 3, Paint::Green,  { 14.705f,  20.294f,   9.296f    }, {    0.0f,   0.0f,   90.0f } }, // 19
    { 1, Paint::Blue,   { -2.1687f, 20.3f,     9.9149f   }, {    0.0f,   0.0f,    0.0f } }, // 20
    { 3, Paint::Blue,   { 23.594f,  25.013f,  12.318f    }, {    0.0f,   0.0f,  -90.0f } }, // 21
    { 1, Paint::Black,  { -1.0128f, 25.879f,  -0.7676f   }, {    0.0f,   0.0f,    0.0f } }, // 22
    { 3, Paint::Orange, { 15.721f,  24.031f,  16.981f    }, {  180.0f,   0.0f,   90.0f } }, // 23
    { 3, Paint::Black,  {  2.4552f, 30.662f,  13.595f    }, {    0.0f,   0.0f,   90.0f } }, // 24
    { 3, Paint::White,  { 23.014f,  36.418f,   4.9557f   }, {    0.0f,   0.0f,  -90.0f } }, // 25
    { 1, Paint::Blue,   { 13.629f,  29.921f,   4.8622f   }, {    0.0f,   0.0f,    0.0f } }, // 26
    { 1, Paint::Orange, { 14.711f,  29.958f,   9.8735f   }, {    0.0f,   0.0f,  180.0f } }, // 27
    { 3, Paint::Red,    {  2.7215f, 30.229f,   3.251f    }, {    0.0f,  90.0f,  180.0f } }, // 28
    { 4, Paint::Green,  {  3.101f,  36.488f,   8.5148f   }, {    0.0f, 180.0f,    0.0f } }, // 29
    { 1, Paint::Blue,   {  1.1828f, 40.501f,  15.193f    }, {  180.0f,   0.0f,    0.0f } }, // 30
    { 4, Paint::White,  { 14.953f,  37.972f,  15.927f    }, {    0.0f,   0.0f,  -90.0f } }, // 31
    { 3, Paint::Red,    { 23.736f,  41.255f,  14.263f    }, {    0.0f,   0.0f,  -90.0f } }, // 32
    { 1, Paint::Blue,   { 19.317f,  46.439f,   6.3541f   }, {    0.0f,   0.0f,    0.0f } }, // 33
    { 2, Paint::Orange, { 14.813f,  46.87f,   13.254f    }, {    0.0f,   0.0f,  180.0f } }, // 34
    { 2, Paint::Black,  { 15.731f,  46.909f,  18.26f     }, {    0.0f,   0.0f,    0.0f } }, // 35
    { 3, Paint::Black,  {  4.6018f, 44.732f,  17.959f    }, {    0.0f, -90.0f,    0.0f } }, // 36
    { 4, Paint::Grey,   { 25.834f,  52.95f,   14.536f    }, {    0.0f,  90.0f,    0.0f } }, // 37
    { 2, Paint::Black,  { 20.434f,  53.717f,   8.6974f   }, {    0.0f,  90.0f,  -90.0f } }, // 38
    { 3, Paint::Green,  { 20.583f,  56.473f,  14.082f    }, {    0.0f, -90.0f,   90.0f } }, // 39
    { 2, Paint::Red,    { 20.333f,  52.1f,    22.482f    }, {    0.0f,  90.0f,    0.0f } }, // 40
    { 1, Paint::Blue,   { 15.321f,  51.217f,  19.786f    }, {    0.0f,  90.0f,    0.0f } }, // 41
    { 2, Paint::White,  { 15.131f,  59.445f,  10.946f    }, {    0.0f,   0.0f,   90.0f } }, // 42
    { 1, Paint::Blue,   { 13.629f,  29.921f,  -0.10338f  }, {    0.0f, 180.0f,    0.0f } }, // 43
}};
// clang-format on

Level BuildDesignTower()
{
    // The fields not set below keep their defaults: no seed, and a fall zone whose top is at -15 +
    // 14.6 / 2 = -7.7.
    Level level;
    level.Name = "the design's tower";
    level.PlayerStart = PlayerStart;
    level.Packages = Packages;
    level.Cubes.assign(CubeSpawns.begin(), CubeSpawns.end());
    level.CrateGoal = BigCrateGoal;
    level.Lights = LightPositions;
    level.Containers.assign(ContainerPlacements.begin(), ContainerPlacements.end());
    return level;
}

} // namespace

glm::vec3 ContainerModelSize(int model)
{
    // Models count from 1 and the table from 0, so model 4 reads entry 3; the range is tested
    // before the table is indexed.
    return model >= 1 && model <= static_cast<int>(ContainerSizes.size()) ? ContainerSizes[model - 1] : glm::vec3(0.0f);
}

const Level& DesignTower()
{
    // Built on the first call and kept until the program ends, so every caller shares one object;
    // take a copy to change anything.
    static const Level design = BuildDesignTower();
    return design;
}

glm::vec3 Level::RespawnPointAfter(const std::array<bool, 4>& collected) const
{
    // Searches from the last package down, so the highest index wins, not the greatest height;
    // packages must therefore be listed from the bottom up. With packages 0 and 2 collected and 1
    // skipped, the robot returns to package 2. The index is signed because an unsigned one would
    // never drop below 0 and end the loop.
    for (int i = static_cast<int>(collected.size()) - 1; i >= 0; --i) {
        if (collected[static_cast<size_t>(i)])
            return Packages[static_cast<size_t>(i)].RespawnPoint;
    }
    // Inside this member function the name means the level's own field, not the constant above, so
    // a generated tower uses its own start.
    return PlayerStart;
}
