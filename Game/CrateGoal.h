#pragma once

#include "Level.h"

#include <glm/glm.hpp>

#include <array>

// The glowing frame on the top where the big crate belongs. It has the
// crate's footprint, so a player who sees it and the crate together sees that
// the crate moves and where to; it goes out once the crate stands in it.

// The frame's four bars, as models of the unit box, lying on the top, for a crate of edge lengths
// `crateSize`.
std::array<glm::mat4, 4> CrateGoalFrame(const CrateGoalData& goal, const glm::vec3& crateSize);

// Whether the crate, its centre at `position`, stands in the frame.
bool IsCrateAtGoal(const CrateGoalData& goal, const glm::vec3& crateSize, const glm::vec3& position);
// The centre of the crate standing square in the frame.
glm::vec3 CrateInGoal(const CrateGoalData& goal, const glm::vec3& crateSize);

// The frame's colour: an amber far above 1, so it blooms like a lamp.
inline constexpr glm::vec3 CrateGoalColour(9.0f, 5.0f, 0.9f);
