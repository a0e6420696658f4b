#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>

// The fixed level: where the robot starts, the packages wait, the dynamic cubes start, the lights
// shine and the containers of the tower stand. Nothing of it is read from a file.

// The robot's body and where it starts: above the first container, onto which it drops.
constexpr float PlayerHeight = 1.7f;
constexpr float PlayerMass = 60.0f;
extern const glm::vec3 PlayerStart;

struct PackageData {
    glm::vec3 Marker;       // where the package's particles are drawn
    glm::vec3 ZoneCentre;   // centre of the 2 x 4 x 2 zone that collects it
    glm::vec3 RespawnPoint; // where a fall respawns the character once it is collected
};

extern const std::array<PackageData, 4> Packages;

struct CubeSpawn {
    glm::vec3 Position; // centre
    glm::vec3 Size;     // edge lengths
};

extern const std::array<CubeSpawn, 8> CubeSpawns;

// Where the big crate has to be pushed to, to climb on it towards the second package: its
// index among the cubes, and the middle of its footprint there, on the top it stands on.
struct CrateGoalData {
    size_t Cube;
    glm::vec3 FootprintCentre;
};

extern const CrateGoalData BigCrateGoal;

extern const std::array<glm::vec3, 10> LightPositions;

// Container paints, in the order of the chipped-paint albedo maps.
enum class Paint { Black, Blue, Green, Grey, Orange, Red, White };

struct ContainerPlacement {
    int Model;          // container model 1..4; the container type is Model - 1
    Paint Colour;
    glm::vec3 Position;
    glm::vec3 Rotation; // degrees about x, y, z
};

extern const std::array<ContainerPlacement, 43> ContainerPlacements;

// The region below the level where a fall ends: its centre and edge lengths.
inline const glm::vec3 FallZoneCentre(10.0f, -15.0f, 9.0f);
inline const glm::vec3 FallZoneSize(100.0f, 14.6f, 100.0f);

// Where a fall respawns the robot: at the highest package collected so far, or at the start.
glm::vec3 RespawnPointAfter(const std::array<bool, 4>& collected);
