#include "Icon.h"

#include "Grid.h"
#include "Noise.h"
#include "Surface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace AssetGen {

namespace {

constexpr int Size = 256;

// One container seen from the side, in icon pixels (y grows downwards).
struct SideView {
    glm::vec2 Centre;
    glm::vec2 Half;
    glm::vec3 Paint;
};

// Paint with its vertical corrugation, a darker frame and a thin outline; no colour outside.
bool ShadeContainer(const SideView& box, const glm::vec2& p, glm::vec3& colour)
{
    const float d = RoundedBoxDistance(p - box.Centre, box.Half, 3.0f);
    if (d > 0.5f)
        return false;
    const float u = p.x - (box.Centre.x - box.Half.x);
    const float ribs = 0.86f + 0.14f * std::cos(u * 0.9f);
    const float frame = d > -6.0f ? 0.62f : 1.0f;
    const float outline = d > -1.5f ? 0.25f : 1.0f;
    // Light from above: the top of each box is a little brighter.
    const float light = 1.08f - 0.25f * (p.y - (box.Centre.y - box.Half.y)) / (2.0f * box.Half.y);
    colour = box.Paint * ribs * frame * outline * light;
    return true;
}

} // namespace

void WriteIcon(const std::string& path)
{
    // Bottom to top, each shifted like a climb; the paints are those of the game's containers.
    const std::array<SideView, 3> stack = {{
        {{118.0f, 196.0f}, {86.0f, 26.0f}, {0.70f, 0.16f, 0.12f}},
        {{146.0f, 140.0f}, {74.0f, 26.0f}, {0.14f, 0.33f, 0.62f}},
        {{112.0f, 84.0f}, {62.0f, 26.0f}, {0.86f, 0.45f, 0.10f}},
    }};
    const glm::vec2 package(150.0f, 46.0f);

    RgbaField icon(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float tile = RoundedBoxDistance(p - glm::vec2(Size * 0.5f), glm::vec2(Size * 0.5f - 4.0f), 36.0f);
            const float alpha = 1.0f - SmoothStep(-1.0f, 1.0f, tile);

            // The game's night sky, lighter towards the top, with a little grain.
            const float height = static_cast<float>(y) / Size;
            glm::vec3 colour = glm::mix(glm::vec3(0.16f, 0.28f, 0.52f), glm::vec3(0.05f, 0.10f, 0.22f), height);
            colour *= 0.96f + 0.08f * Fbm(p.x / 32.0f, p.y / 32.0f, 8, 3, 71u);

            // The package's glow first, so the boxes stand in front of it.
            const float d = RoundedBoxDistance(p - package, {12.0f, 12.0f}, 3.0f);
            const float glow = std::exp(-std::max(d, 0.0f) / 10.0f);
            colour = glm::mix(colour, glm::vec3(1.0f, 0.78f, 0.30f), 0.7f * glow);
            if (d < 0.0f)
                colour = glm::mix(glm::vec3(1.0f, 0.72f, 0.22f), glm::vec3(1.0f, 0.97f, 0.85f),
                                  1.0f - SmoothStep(-12.0f, 0.0f, d));

            for (const SideView& box : stack)
                ShadeContainer(box, p, colour);
            icon(x, y) = glm::vec4(glm::clamp(colour, 0.0f, 1.0f), alpha);
        }
    }
    WritePng(path, icon);
}

} // namespace AssetGen
