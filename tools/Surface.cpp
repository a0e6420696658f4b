/*
 * Shapes for drawing details on a material texel by texel, with positions and sizes in texels.
 * PanelGroove gets its line from RoundedBoxDistance, while Screw blends into the Surface it is
 * given.
 */
#include "Surface.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {

float RoundedBoxDistance(const glm::vec2& p, const glm::vec2& half, float radius)
{
    // Taking abs folds all four corners into one. With half (10, 10), radius 2 and p (12, 0), q is
    // (4, -8) and the distance 4 + 0 - 2 = 2.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float PanelGroove(const glm::vec2& p, const glm::vec2& size, float inset, float width)
{
    const glm::vec2 half = size * 0.5f - glm::vec2(inset);
    const float d = std::abs(RoundedBoxDistance(p - size * 0.5f, half, inset * 0.6f));
    return 1.0f - SmoothStep(width * 0.5f, width * 0.5f + 1.0f, d);
}

void Screw(Surface& s, const glm::vec2& p, const glm::vec2& centre, float radius)
{
    const float d = glm::length(p - centre);
    if (d > radius + 1.0f)
        return;
    const float on = 1.0f - SmoothStep(radius - 0.5f, radius + 0.5f, d);
    // The soft rim reaches past the radius, where the root would otherwise be of a negative
    // number.
    const float dome = std::sqrt(std::max(0.0f, 1.0f - (d / radius) * (d / radius)));
    const float slot = std::abs(p.y - centre.y) < 0.9f && d < radius * 0.75f ? 1.0f : 0.0f;
    s.Albedo = glm::mix(s.Albedo, glm::vec3(0.55f, 0.56f, 0.58f) * (1.0f - 0.5f * slot), on);
    s.Height += on * (dome * 2.0f - slot * 1.0f);
    s.Metallic = glm::mix(s.Metallic, 1.0f, on);
    s.Roughness = glm::mix(s.Roughness, 0.35f, on);
    s.Ao = std::min(s.Ao, 1.0f - 0.5f * (1.0f - on) * SmoothStep(radius + 1.0f, radius, d) - 0.3f * slot);
}

} // namespace AssetGen
