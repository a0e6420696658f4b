/*
 * Checks the fixed level that DesignTower returns, reading its tables directly without starting a
 * game. The tables are bound once at namespace scope and only read, so the tests can run in any
 * order. The first test pins the table sizes, and later tests index rows by number and count on
 * those sizes. The last test passes the crate goal through CrateGoalFrame and IsCrateAtGoal, the
 * one place where code beyond the tables is exercised.
 */
#include "CrateGoal.h"
#include "Level.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Furthest a respawn point may be above its zone's centre. The value is held here, so a change to
// the zones elsewhere does not reach it.
constexpr float ZoneHalfHeight = 2.0f;

// Must stay first: the references below are bound to its members in order of declaration.
const Level& Design = DesignTower();
const auto& Packages = Design.Packages;
const auto& CubeSpawns = Design.Cubes;
const auto& LightPositions = Design.Lights;
const auto& ContainerPlacements = Design.Containers;

TEST(Level, TablesHoldTheWholeLevel)
{
    EXPECT_EQ(Packages.size(), 4u);
    EXPECT_EQ(CubeSpawns.size(), 8u);
    EXPECT_EQ(LightPositions.size(), 10u);
    EXPECT_EQ(ContainerPlacements.size(), 43u);

    for (const ContainerPlacement& container : ContainerPlacements) {
        EXPECT_GE(container.Model, 1);
        EXPECT_LE(container.Model, 4);
    }
    for (const CubeSpawn& cube : CubeSpawns)
        EXPECT_GT(std::min({cube.Size.x, cube.Size.y, cube.Size.z}), 0.0f);

    // Spot checks of the first and last rows of each table.
    EXPECT_EQ(Packages[3].Marker, glm::vec3(15.09f, 65.34f, 10.96f));
    EXPECT_EQ(CubeSpawns[3].Size, glm::vec3(3.0f, 6.0f, 3.0f));
    EXPECT_EQ(LightPositions[9], glm::vec3(15.26f, 75.0f, 10.76f));
    EXPECT_EQ(ContainerPlacements[0].Model, 2);
    EXPECT_EQ(ContainerPlacements[0].Colour, Paint::Red);
    EXPECT_EQ(ContainerPlacements[42].Rotation, glm::vec3(0.0f, 180.0f, 0.0f));
}

TEST(Level, ZonesSitAboveTheirMarkersAndHoldTheirRespawnPoints)
{
    for (const PackageData& package : Packages) {
        // Zone and respawn point share the marker's column.
        EXPECT_EQ(package.ZoneCentre.x, package.Marker.x);
        EXPECT_EQ(package.ZoneCentre.z, package.Marker.z);
        EXPECT_EQ(package.RespawnPoint.x, package.Marker.x);
        EXPECT_EQ(package.RespawnPoint.z, package.Marker.z);

        const float zoneAboveMarker = package.ZoneCentre.y - package.Marker.y;
        // Subtracting heights such as 65.34 rounds, so both bounds give way by 1e-4.
        EXPECT_GE(zoneAboveMarker, 1.43f - 1e-4f);
        EXPECT_LE(zoneAboveMarker, 2.0f + 1e-4f);

        const float respawnAboveZone = package.RespawnPoint.y - package.ZoneCentre.y;
        EXPECT_GE(respawnAboveZone, 0.57f - 1e-4f);
        EXPECT_LE(respawnAboveZone, 1.03f + 1e-4f);
        // A character respawned there stands inside the zone of the package it already has.
        EXPECT_LT(respawnAboveZone, ZoneHalfHeight);
    }
}

TEST(Level, PackagesRiseAndTheLastIsAboveEveryContainer)
{
    // Each package is compared with the one before, so equal heights fail too. This order makes
    // Packages[3] the highest.
    for (size_t i = 1; i < Packages.size(); ++i)
        EXPECT_GT(Packages[i].Marker.y, Packages[i - 1].Marker.y);

    const auto highest = std::max_element(ContainerPlacements.begin(), ContainerPlacements.end(),
                                          [](const auto& a, const auto& b) { return a.Position.y < b.Position.y; });
    // Compares Position.y, not a container's top edge. The highest is at 59.445, which leaves
    // 5.895 to the last marker at 65.34.
    EXPECT_FLOAT_EQ(highest->Position.y, 59.445f);
    EXPECT_GT(Packages[3].Marker.y, highest->Position.y);
}

TEST(Level, TwoContainersShareAColumnButNotAPlace)
{
    const ContainerPlacement& a = ContainerPlacements[25];
    const ContainerPlacement& b = ContainerPlacements[42];
    EXPECT_EQ(a.Position.x, b.Position.x);
    EXPECT_EQ(a.Position.y, b.Position.y);
    EXPECT_NE(a.Position.z, b.Position.z);
    EXPECT_NE(a.Rotation, b.Rotation);
}

// The frame where the big crate belongs has the crate's footprint and lies on the top it is
// pushed across; it is lit while the crate is where it falls and goes out once the crate
// stands in it.
TEST(Level, TheBigCratesFrameOutlinesItsFootprintWhereItBelongs)
{
    // Stops the test here when there is no goal, because the next line dereferences it.
    ASSERT_TRUE(Design.CrateGoal);
    const CrateGoalData& bigCrate = *Design.CrateGoal;
    const CubeSpawn& crate = CubeSpawns[bigCrate.Cube];
    EXPECT_EQ(crate.Size, glm::vec3(4.0f));
    const glm::vec3 goal = bigCrate.FootprintCentre;

    // The bounds start inside out, so the first bar replaces both.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const glm::mat4& bar : CrateGoalFrame(bigCrate, crate.Size)) {
        // Column 3 of a bar's matrix is its centre, and the lengths of columns 0 to 2 are its
        // scale. Half of each is the bar's reach only for a unit cube that is not turned.
        const glm::vec3 centre(bar[3]);
        const glm::vec3 half(glm::length(glm::vec3(bar[0])) * 0.5f, glm::length(glm::vec3(bar[1])) * 0.5f,
                             glm::length(glm::vec3(bar[2])) * 0.5f);
        low = glm::min(low, centre - half);
        high = glm::max(high, centre + half);
    }
    // The crate is 4 wide, so the frame's outer edges must be 2 from the goal's centre on each
    // side.
    EXPECT_NEAR(low.x, goal.x - crate.Size.x * 0.5f, 1e-4f);
    EXPECT_NEAR(high.x, goal.x + crate.Size.x * 0.5f, 1e-4f);
    EXPECT_NEAR(low.z, goal.z - crate.Size.z * 0.5f, 1e-4f);
    EXPECT_NEAR(high.z, goal.z + crate.Size.z * 0.5f, 1e-4f);
    EXPECT_NEAR(low.y, goal.y, 1e-4f);
    EXPECT_LT(high.y, goal.y + 0.1f);

    // The goal point is on the surface, so a crate standing there has its centre half its height,
    // 2, above it. Only x and z differ from the goal here, so height cannot be what fails the
    // check.
    const glm::vec3 fallen(crate.Position.x, goal.y + crate.Size.y * 0.5f, crate.Position.z);
    EXPECT_FALSE(IsCrateAtGoal(bigCrate, crate.Size, fallen));
    EXPECT_TRUE(IsCrateAtGoal(bigCrate, crate.Size, goal + glm::vec3(0.2f, crate.Size.y * 0.5f, -0.2f)));
}

} // namespace
