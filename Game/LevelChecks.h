#pragma once

#include "Level.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// What a level must be to be played, checked on its tables alone (no physics): the generator
// offers no tower that fails them, and the design's tower passes them.

// An axis-aligned box: a container as its body stands, a cube where it spawns.
struct LevelBox {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    glm::vec3 Centre() const { return (Min + Max) * 0.5f; }
    // Whether (x, z) lies over the box's top, at least `inset` inside its edges.
    bool Covers(float x, float z, float inset = 0.0f) const
    {
        return x > Min.x + inset && x < Max.x - inset && z > Min.z + inset && z < Max.z - inset;
    }
};

// The box a container's body fills: its model's box turned by its rotation. Turns by whole
// quarter turns, all a level uses, are exact.
LevelBox ContainerBox(const ContainerPlacement& placement);
LevelBox CubeBox(const CubeSpawn& cube);

// The top of the floor slab the tower stands on; a container whose bottom is at or below it
// stands on the floor.
inline constexpr float FloorTop = -0.25f;

struct LevelCheckLimits {
    // How far two bodies may reach into each other, and how far a body may hang above what it
    // stands on, before it counts as overlapping or floating (metres).
    float Overlap = 0.02f;
    float Float = 0.02f;
    // Whether every container must rest on the floor or on others.
    bool Resting = true;
};

// The design's tower was placed by hand, for the eye: its containers sink up to 1.2 m into each
// other, and some hang beside others with nothing under them (container 43 beside 26, 18 m up).
// It is held to everything else.
inline constexpr LevelCheckLimits HandPlaced{1.25f, 0.02f, false};

// The problems found, one line each ("container 7 floats 0.31 m above what is under it"); none
// when the level is fit to play. Checked: no two bodies overlap; every container stands on the
// floor or rests on others, with its middle over what carries it; every cube spawns over a
// container top; the packages rise; each package's zone stands on a container top, where the
// robot standing is inside it; the start is above a container; the lights are clear of every
// body. `routeTops`, when given, are the containers the climb's route lands on: the start must be
// above the first and every package must stand on one of them.
std::vector<std::string> CheckLevel(const Level& level, const std::vector<int>* routeTops = nullptr,
                                    const LevelCheckLimits& limits = {});

// The container whose top is the highest under (x, z) below `height`, or -1.
int ContainerUnder(const Level& level, float x, float z, float height);
