#pragma once

#include "Level.h"

#include "World/Character.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class btCollisionObject;
class LevelBodies;

// Half the robot's box.
inline const glm::vec3 RobotHalfExtents(Vantor::Character::HalfWidth, PlayerHeight * 0.5f, Vantor::Character::HalfDepth);

// A box of the level whose top the robot can stand on: a container or a cube.
// Every container stands square to the axes, so its bounds are its box.
struct Surface {
    std::string Name; // "container 14", "cube 2", numbered as in the level tables
    const btCollisionObject* Body = nullptr;
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    float Top() const { return Max.y; }
};

// The containers, then the cubes where they are now.
std::vector<Surface> LevelSurfaces(const LevelBodies& level);

// The index of the surface whose body is `body`, or -1.
int FindSurface(const std::vector<Surface>& surfaces, const btCollisionObject* body);

// Where the robot's centre can stand on the top of surfaces[index], on a grid
// of `spacing` metres (at least the top's centre): its whole footprint on the
// top and nothing else in the way of its body.
std::vector<glm::vec2> StandingSpots(const std::vector<Surface>& surfaces, int index, float spacing);
