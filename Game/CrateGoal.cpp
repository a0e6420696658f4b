#include "CrateGoal.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float BarWidth = 0.12f;
constexpr float BarHeight = 0.03f; // stands just proud of the top, clear of its paint
constexpr float InPlace = 0.5f;    // metres between the crate's centre and the frame's, at most

glm::mat4 Box(const glm::vec3& centre, const glm::vec3& size)
{
    return glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
}

} // namespace

std::array<glm::mat4, 4> CrateGoalFrame(const CrateGoalData& goal, const glm::vec3& crateSize)
{
    const glm::vec3& size = crateSize;
    const glm::vec3 centre = goal.FootprintCentre + glm::vec3(0.0f, BarHeight * 0.5f, 0.0f);
    // The bars run along the footprint's edges, just inside them, and meet at the corners.
    const float x = size.x * 0.5f - BarWidth * 0.5f;
    const float z = size.z * 0.5f - BarWidth * 0.5f;
    return {Box(centre + glm::vec3(0.0f, 0.0f, -z), glm::vec3(size.x, BarHeight, BarWidth)),
            Box(centre + glm::vec3(0.0f, 0.0f, z), glm::vec3(size.x, BarHeight, BarWidth)),
            Box(centre + glm::vec3(-x, 0.0f, 0.0f), glm::vec3(BarWidth, BarHeight, size.z)),
            Box(centre + glm::vec3(x, 0.0f, 0.0f), glm::vec3(BarWidth, BarHeight, size.z))};
}

bool IsCrateAtGoal(const CrateGoalData& goal, const glm::vec3& crateSize, const glm::vec3& position)
{
    return glm::length(position - CrateInGoal(goal, crateSize)) < InPlace;
}

glm::vec3 CrateInGoal(const CrateGoalData& goal, const glm::vec3& crateSize)
{
    return goal.FootprintCentre + glm::vec3(0.0f, crateSize.y * 0.5f, 0.0f);
}
