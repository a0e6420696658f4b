#pragma once

#include <glm/glm.hpp>

namespace AssetGen {

// One texel of a physically based material before it is split into maps.
struct Surface {
    glm::vec3 Albedo{0.5f};   // sRGB
    float Height = 0.0f;      // in texels
    float Metallic = 0.0f;
    float Roughness = 0.5f;
    float Ao = 1.0f;
};

// Signed distance from p to a box of half size `half` with corners rounded
// by `radius`, centred on the origin (negative inside).
float RoundedBoxDistance(const glm::vec2& p, const glm::vec2& half, float radius);

// Weight 1 on a line of `width` along the outline of a rectangle inset by
// `inset` from the edges of a w x h area, fading out over a texel.
float PanelGroove(const glm::vec2& p, const glm::vec2& size, float inset, float width);

// A raised round screw head at `centre`: writes into `s` when p is on it.
void Screw(Surface& s, const glm::vec2& p, const glm::vec2& centre, float radius);

} // namespace AssetGen
