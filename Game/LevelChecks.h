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

// How high a jump lifts the robot's feet (TowerEnvelopeTests measures it with the real
// character): a top higher than that above them is out of its reach. And how far a jump can
// carry it at most: never faster than 10 m/s across, it is in the air 1.2 s coming down as low
// as it took off.
inline constexpr float JumpReach = 3.5f;
inline constexpr float JumpLength = 12.0f;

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
// container top; a crate's goal lies wholly on the top the crate starts on, elsewhere than it
// starts; the packages rise; each package's zone stands on a container top, where the robot
// standing is inside it; the start is above a container; the lights are clear of every body.
//
// `routeTops`, when given, are the tops the climb's route lands on, in order: a container by its
// index, a cube by the number of containers plus its index. The start must be above the first
// and every package must stand on one of them. Where the route climbs over the crate that has a
// goal, it comes onto it from the top it starts on, and goes on to a top whose wall the goal
// stands against, out of a jump's reach from that top but not from the crate there, and no
// other stack's top within a jump of it is a step up to it: the crate has to be pushed.
std::vector<std::string> CheckLevel(const Level& level, const std::vector<int>* routeTops = nullptr,
                                    const LevelCheckLimits& limits = {});

// The container whose top is the highest under (x, z) below `height`, or -1.
int ContainerUnder(const Level& level, float x, float z, float height);
