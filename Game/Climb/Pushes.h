#pragma once

#include "Reach.h"

#include <string>
#include <vector>

// The robot pushing a cube: from a spot beside one of its faces, straight
// across it, for a number of steps.
struct Push {
    int Cube = -1;       // index among the cubes
    int From = -1;       // the surface the robot pushes from
    glm::vec2 Spot{0.0f};
    float Travel = 0.0f; // heading of the push, degrees: 0 pushes towards -Z, 90 towards -X
    int Steps = 0;
    btTransform Rest;    // where the cube comes to rest
};

// Every push of a cube that rests on a reached surface, from each of its four
// sides for a few durations, that moves the cube somewhere new.
std::vector<Push> PossiblePushes(TrialWorld& world, const ReachGraph& graph);

std::string Describe(const Push& push, const std::vector<Surface>& surfaces);
