/*
 * Paints the floor, crate and particle textures texel by texel and writes them as PNG files. The
 * three writers are independent: each fills its own local fields from noise, hashes and distance
 * tests, then saves them. Within a texel, later steps paint over or darken earlier ones, so their
 * order decides what lies on top.
 */
#include "PropMaps.h"

#include "Grid.h"
#include "Noise.h"
#include "Surface.h"

#include <cmath>

namespace AssetGen {

void WriteFloorMap(const std::string& path)
{
    constexpr int Size = 1024;       // spans the whole 60 m slab
    constexpr int Slabs = 10;
    constexpr float SlabTexels = static_cast<float>(Size) / Slabs;
    constexpr glm::vec3 Concrete(0.46f, 0.45f, 0.43f);
    constexpr glm::vec3 Yellow(0.86f, 0.66f, 0.12f);

    ColourField albedo(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float u = static_cast<float>(x) / Size;
            const float v = static_cast<float>(y) / Size;
            const int slabX = x / static_cast<int>(SlabTexels);
            const int slabY = y / static_cast<int>(SlabTexels);
            const float slabTone = 0.9f + 0.15f * Hash(slabX, slabY, 61u);
            const float grain = Fbm(u * 128, v * 128, 128, 3, 62u);
            const float cloud = Fbm(u * 12, v * 12, 12, 5, 63u);
            glm::vec3 colour = Concrete * slabTone * (0.85f + 0.2f * cloud + 0.12f * (grain - 0.5f));

            // Painted bay around the tower, a walkway of stripes along one side.
            const glm::vec2 q(u - 0.5f, v - 0.5f);
            // The absolute value measures distance from the outline on both sides, and Size turns
            // it into texels, so bay < 3 gives a line about six texels wide.
            const float bay = std::abs(RoundedBoxDistance(q, {0.3f, 0.3f}, 0.0f)) * Size;
            // Within these limits q.x + q.y stays above 0.03, so fmod gets no negative input and
            // the stripes keep an even 9 texels in 24.
            const bool hatch = q.x > 0.33f && q.x < 0.4f && std::abs(q.y) < 0.3f && std::fmod((q.x + q.y) * Size, 24.0f) < 9.0f;
            const float paintWear = SmoothStep(0.55f, 0.7f, Fbm(u * 64, v * 64, 64, 3, 64u));
            // Heavily worn spots show bare concrete. Elsewhere paintWear is below 0.5, so the
            // blend weight stays between 0.4 and 0.9.
            if ((bay < 3.0f || hatch) && paintWear < 0.5f)
                colour = glm::mix(colour, Yellow * (0.9f + 0.1f * cloud), 0.9f - paintWear);

            // Oil stains and the joints between slabs.
            const float stain = SmoothStep(0.70f, 0.80f, Fbm(u * 20, v * 20, 20, 4, 65u));
            colour *= 1.0f - 0.3f * stain;
            const float jx = std::fmod(static_cast<float>(x), SlabTexels);
            const float jy = std::fmod(static_cast<float>(y), SlabTexels);
            // SlabTexels is 102.4, so the joint after the first slab falls on x = 103 and 104.
            // Testing both axes at once darkens crossings a single time.
            if (jx < 2.0f || jy < 2.0f)
                colour *= 0.45f;
            albedo(x, y) = colour;
        }
    }
    WritePng(path, albedo);
}

void WriteCrateMaps(const std::string& albedoPath, const std::string& specularPath)
{
    constexpr int Size = 512;
    constexpr float Frame = 44.0f;
    constexpr int Planks = 6;
    constexpr glm::vec3 Steel(0.24f, 0.32f, 0.40f);
    constexpr glm::vec3 Wood(0.62f, 0.44f, 0.25f);

    ColourField albedo(Size, Size);
    Field specular(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Sampling at texel centres makes the distances to opposite sides symmetric.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float edge = std::min(std::min(p.x, Size - p.x), std::min(p.y, Size - p.y));
            const float wear = Fbm(p.x / 16.0f, p.y / 16.0f, 32, 4, 71u);
            glm::vec3 colour;
            float shine;
            if (edge < Frame) {
                // Painted steel frame, scuffed towards its outer edge, bolted.
                const float scuff = SmoothStep(0.68f, 0.74f, wear + 0.15f * (1.0f - edge / Frame));
                colour = glm::mix(Steel * (0.9f + 0.2f * wear), glm::vec3(0.62f), scuff);
                shine = 0.45f + 0.5f * scuff;
                const bool horizontalBand = std::min(p.y, Size - p.y) < std::min(p.x, Size - p.x);
                // The shift by 32 puts bolt centres at 32, 96, 160 and so on, measured along
                // whichever side is nearer. For example, 90 gives 58, which is 6 from the bolt at
                // 96.
                const float bolt = std::fmod((horizontalBand ? p.x : p.y) + 32.0f, 64.0f);
                const float boltDistance = glm::length(glm::vec2(std::min(bolt, 64.0f - bolt), edge - Frame * 0.5f));
                if (boltDistance < 6.0f) {
                    colour = glm::vec3(0.7f) * (1.0f - boltDistance / 12.0f);
                    shine = 1.0f;
                }
                // Darkens the seam against the planks. Bolts reach no further than edge = 28, so
                // they are not affected.
                if (edge > Frame - 3.0f)
                    colour *= 0.4f;
            } else {
                // Planks with grain, dark gaps and a diagonal brace.
                const float inner = Size - 2.0f * Frame;
                const glm::vec2 q = p - glm::vec2(Frame);
                const bool brace = std::abs(q.x - q.y) < 30.0f;
                // On the brace the axes turn by 45 degrees, so the grain follows its length.
                // Negative across values are fine because the noise wraps them.
                const float along = brace ? (q.x + q.y) * 0.7071f : q.x;
                const float across = brace ? (q.x - q.y) * 0.7071f : q.y;
                // Planks are numbered 0 to 5. The value 99 gives the brace its own seed and tone,
                // distinct from theirs.
                const int plank = brace ? 99 : static_cast<int>(q.y / (inner / Planks));
                // Dividing by 90 along and 3 across stretches the noise 30 times into fibres. The
                // period of 1024 exceeds the range used, so no repeat shows.
                const float grain = Fbm(along / 90.0f, across / 3.0f, 1 << 10, 4, 72u + static_cast<uint32_t>(plank));
                colour = Wood * (0.8f + 0.12f * Hash(plank, 0, 73u) + 0.3f * (grain - 0.5f));
                shine = 0.12f;
                const float gap = std::fmod(q.y, inner / Planks);
                if (!brace && (gap < 2.5f))
                    colour *= 0.3f;
                if (brace && std::abs(q.x - q.y) > 27.0f)
                    colour *= 0.45f;
            }
            albedo(x, y) = colour;
            specular(x, y) = shine;
        }
    }
    WritePng(albedoPath, albedo);
    WritePng(specularPath, specular);
}

void WriteParticleSprite(const std::string& path)
{
    constexpr int Size = 64;
    RgbaField sprite(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f - Size * 0.5f, static_cast<float>(y) + 0.5f - Size * 0.5f);
            const float d = RoundedBoxDistance(p, {9.0f, 9.0f}, 3.0f);
            const float core = 1.0f - SmoothStep(-1.0f, 1.0f, d);
            // The exponential alone is still about 0.026 at d = 22, so the second factor takes it
            // to exactly 0 there. Clamping d at 0 stops the glow from growing inside the square.
            const float glow = std::exp(-std::max(d, 0.0f) / 6.0f) * (1.0f - SmoothStep(18.0f, 22.0f, d));
            const float heat = 1.0f - SmoothStep(-9.0f, 0.0f, d);   // white-hot centre
            const glm::vec3 colour = glm::mix(glm::vec3(1.0f, 0.72f, 0.22f), glm::vec3(1.0f, 0.97f, 0.85f), heat);
            // The larger value wins, so core and glow join without a dark ring: at d = 0 the core
            // is 0.5 but the glow gives 0.85.
            sprite(x, y) = glm::vec4(colour, std::max(core, glow * 0.85f));
        }
    }
    WritePng(path, sprite);
}

} // namespace AssetGen
