#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A level is plain data: where the robot starts, the packages wait, the dynamic cubes start, the
// lights shine and the containers of the tower stand. The game, the ghost, the climb tools and
// the tests are given one and never ask where it came from: the design's tower (DesignTower,
// built into the game) or a tower made by the generator.

// The robot's body. Its box never turns; its width (x) and depth (z) are Vantor::Character's.
constexpr float PlayerHeight = 1.7f;
constexpr float PlayerMass = 60.0f;
constexpr float PlayerHalfWidth = 0.42f;
constexpr float PlayerHalfDepth = 0.32f;

struct PackageData {
    glm::vec3 Marker;       // where the package's particles are drawn
    glm::vec3 ZoneCentre;   // centre of the 2 x 4 x 2 zone that collects it
    glm::vec3 RespawnPoint; // where a fall respawns the character once it is collected
};

// Edge lengths of the zone that collects a package, centred on its ZoneCentre.
inline constexpr glm::vec3 PackageZoneSize(2.0f, 4.0f, 2.0f);

struct CubeSpawn {
    glm::vec3 Position; // centre
    glm::vec3 Size;     // edge lengths
};

// Where a crate has to be pushed to, to climb on it (in the design's tower, the big crate towards
// the second package): its index among the cubes, and the middle of its footprint there, on the
// top it stands on.
struct CrateGoalData {
    size_t Cube;
    glm::vec3 FootprintCentre;
};

// Container paints, in the order of the chipped-paint albedo maps.
enum class Paint { Black, Blue, Green, Grey, Orange, Red, White };

struct ContainerPlacement {
    int Model;          // container model 1..4; the container type is Model - 1
    Paint Colour;
    glm::vec3 Position;
    glm::vec3 Rotation; // degrees about x, y, z, applied as R_Y(y) R_X(x) R_Z(z)
};

// The box of container model 1..4 before it is turned (edge lengths x, y, z); zero for any
// other model.
glm::vec3 ContainerModelSize(int model);

struct Level {
    std::string Name;             // shown to the player: "the design's tower", "Tower 1234"
    std::optional<uint64_t> Seed; // what a generated tower was made from; none for the design's
    glm::vec3 PlayerStart{0.0f};  // above the first container, onto which the robot drops
    std::array<PackageData, 4> Packages{};
    std::vector<CubeSpawn> Cubes;
    // Where a cube has to be pushed to, when the climb needs that; a frame there shows where.
    std::optional<CrateGoalData> CrateGoal;
    std::array<glm::vec3, 10> Lights{};
    std::vector<ContainerPlacement> Containers;
    // The region below the level where a fall ends: its centre and edge lengths.
    glm::vec3 FallZoneCentre{10.0f, -15.0f, 9.0f};
    glm::vec3 FallZoneSize{100.0f, 14.6f, 100.0f};

    // Where a fall respawns the robot: at the highest package collected so far, or at the start.
    glm::vec3 RespawnPointAfter(const std::array<bool, 4>& collected) const;
};

// The tower the game was designed with, and the one it plays unless asked for another.
const Level& DesignTower();
