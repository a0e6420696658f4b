/*
 * Paints the robot's texture atlas and writes its albedo, normal, metallic, roughness and
 * occlusion maps. WriteRobotMaps pairs each atlas region with a painter and calls it per texel
 * with a position local to that region. The painter returns one Surface, whose fields are spread
 * over the separate maps, so colour and relief agree. Most painters start from Armour and then lay
 * details over it, so the order of steps within them matters.
 */
#include "RobotMaps.h"

#include "Grid.h"
#include "Noise.h"
#include "RobotAtlas.h"
#include "Surface.h"

#include <cmath>
#include <functional>

namespace AssetGen {
namespace {

using Painter = std::function<Surface(const glm::vec2& p, const glm::vec2& size)>;

constexpr glm::vec3 White(0.84f, 0.85f, 0.83f);
constexpr glm::vec3 Orange(0.93f, 0.46f, 0.09f);
constexpr glm::vec3 Gunmetal(0.19f, 0.20f, 0.22f);
constexpr glm::vec3 BareSteel(0.60f, 0.61f, 0.62f);

float Noise(const glm::vec2& p, float scale, uint32_t seed)
{
    // The scale is the size of a noise cell in texels. The period of 1024 cells is far larger than
    // a region, so the pattern does not repeat inside one.
    return Fbm(p.x / scale, p.y / scale, 1 << 10, 4, seed);
}

// Painted armour: tone variation, a panel groove, worn edges showing steel,
// a screw in every corner.
Surface Armour(const glm::vec2& p, const glm::vec2& size, const glm::vec3& paint, float inset)
{
    Surface s;
    s.Albedo = paint * (0.95f + 0.08f * Noise(p, 24.0f, 41u));
    s.Roughness = 0.42f + 0.12f * Noise(p, 12.0f, 42u);
    s.Height = 0.2f * Noise(p, 3.0f, 43u);

    const float border = std::min(std::min(p.x, size.x - p.x), std::min(p.y, size.y - p.y));
    // Near the border the noise gets a bonus of up to 0.3, gone after 6 texels. Wear thus starts
    // at a noise value of 0.46 on the very edge but needs 0.76 in the middle.
    const float wear = SmoothStep(0.76f, 0.8f, Noise(p, 8.0f, 44u) + 0.3f * (1.0f - SmoothStep(0.0f, 6.0f, border)));
    // One wear value drives colour, metalness, roughness and height together, so a worn spot reads
    // as smooth steel lying below the paint.
    s.Albedo = glm::mix(s.Albedo, BareSteel, wear);
    s.Metallic = wear;
    s.Roughness = glm::mix(s.Roughness, 0.3f, wear);
    s.Height -= wear * 0.6f;

    // Applied after wear so that the groove also darkens exposed steel.
    const float groove = PanelGroove(p, size, inset, 2.5f);
    s.Albedo *= 1.0f - 0.55f * groove;
    s.Height -= 2.0f * groove;
    s.Ao -= 0.5f * groove;

    // Places the screws 8 texels inside the groove inset, for example 22 texels from the sides
    // when inset is 14.
    const float screwInset = inset + 8.0f;
    for (float sx : {screwInset, size.x - screwInset})
        for (float sy : {screwInset, size.y - screwInset})
            Screw(s, p, {sx, sy}, 4.0f);
    return s;
}

// Diagonal black bands across a region, for hazard markings.
float HazardBands(const glm::vec2& p, float period)
{
    // Points with the same p.x + p.y share a band, which makes it diagonal. With a period of 16, a
    // sum of 20 leaves 4 and returns 1, while 28 leaves 12 and returns 0.
    return std::fmod(p.x + p.y, period) < period * 0.5f ? 1.0f : 0.0f;
}

// Recessed slots in a rectangle of the region (slot direction along x when `horizontal`).
float Slots(const glm::vec2& p, const glm::vec2& min, const glm::vec2& max, int count, bool horizontal)
{
    const glm::vec2 extent = max - min;
    const glm::vec2 q = p - min;
    if (q.x < 0 || q.y < 0 || q.x > extent.x || q.y > extent.y)
        return 0.0f;
    // Slots are stacked across their length, so horizontal ones divide the height into count
    // cells. The count must be above zero.
    const float across = horizontal ? q.y : q.x;
    const float cell = (horizontal ? extent.y : extent.x) / static_cast<float>(count);
    const float t = std::fmod(across, cell) / cell;
    const float along = horizontal ? q.x : q.y;
    const float length = horizontal ? extent.x : extent.y;
    // Fades the slot over 3 texels at both ends, using the distance to the nearer one.
    const float rounded = SmoothStep(0.0f, 3.0f, std::min(along, length - along));
    // The difference of the two steps is 1 in the middle of a cell and 0 near both sides: t = 0.5
    // gives 1 - 0, t = 0.9 gives 1 - 1. The flat parts form the bars between slots.
    return (SmoothStep(0.15f, 0.25f, t) - SmoothStep(0.75f, 0.85f, t)) * rounded;
}

void Recess(Surface& s, float amount, float depth)
{
    // Each change scales with amount, and 0 leaves the surface as it was. Callers can therefore
    // pass the result of Slots for any texel without testing it first.
    s.Albedo = glm::mix(s.Albedo, glm::vec3(0.03f), amount);
    s.Height -= depth * amount;
    s.Ao -= 0.75f * amount;
    s.Roughness = glm::mix(s.Roughness, 0.7f, amount);
}

Surface PaintPlate(const glm::vec2& p, const glm::vec2& size) { return Armour(p, size, White, 14.0f); }

Surface PaintChest(const glm::vec2& p, const glm::vec2& size)
{
    Surface s = Armour(p, size, White, 12.0f);
    // Orange band with the unit number's emblem, hazard stripes at the belt.
    const glm::vec2 uv = p / size;
    if (uv.y > 0.18f && uv.y < 0.34f && uv.x > 0.1f && uv.x < 0.9f)
        s.Albedo = Orange * (0.95f + 0.08f * Noise(p, 20.0f, 45u));
    if (uv.y > 0.80f && uv.y < 0.88f && uv.x > 0.1f && uv.x < 0.9f)
        s.Albedo = glm::mix(glm::vec3(0.95f, 0.75f, 0.1f), glm::vec3(0.05f), HazardBands(p, 16.0f));
    // Round status lamp, glassy green.
    const float lamp = glm::length(p - glm::vec2(size.x * 0.78f, size.y * 0.52f));
    if (lamp < 11.0f) {
        s.Albedo = glm::mix(glm::vec3(0.25f, 1.0f, 0.45f), glm::vec3(0.05f, 0.35f, 0.1f), lamp / 11.0f);
        s.Roughness = 0.1f;
        s.Metallic = 0.0f;
        // Raises a half-sphere profile, 1.5 at the centre and 0 at the rim. The test lamp < 11
        // keeps the square root's argument positive.
        s.Height += 1.5f * std::sqrt(1.0f - (lamp / 11.0f) * (lamp / 11.0f));
    } else if (lamp < 14.0f) {
        s.Albedo = BareSteel;
        s.Metallic = 1.0f;
        s.Roughness = 0.3f;
        s.Height += 1.0f;
    }
    // The grille ends at 62% of the width, clear of the lamp centred at 78%, so the two do not
    // overlap.
    Recess(s, Slots(p, size * glm::vec2(0.22f, 0.44f), size * glm::vec2(0.62f, 0.70f), 5, true), 3.0f);
    return s;
}

Surface PaintVisor(const glm::vec2& p, const glm::vec2& size)
{
    Surface s = Armour(p, size, White, 6.0f);
    // Negative inside the glass and positive outside, with the glass inset 22 texels from the
    // sides and 18 from top and bottom.
    const float glass = RoundedBoxDistance(p - size * 0.5f, size * 0.5f - glm::vec2(22.0f, 18.0f), 16.0f);
    if (glass < 0.0f) {
        s.Albedo = glm::vec3(0.02f, 0.025f, 0.035f) * (1.0f + 0.3f * Noise(p, 30.0f, 46u));
        s.Metallic = 0.0f;
        s.Roughness = 0.08f;
        // Ao and Height are assigned here, not adjusted, which discards the armour's relief and
        // leaves the glass flat.
        s.Ao = 0.9f;
        s.Height = -1.0f;
        for (float ex : {0.34f, 0.66f}) {
            const float eye = RoundedBoxDistance(p - size * glm::vec2(ex, 0.45f), glm::vec2(20.0f, 9.0f), 8.0f);
            const float glow = 1.0f - SmoothStep(-1.0f, 1.0f, eye);
            const float halo = (1.0f - SmoothStep(0.0f, 6.0f, eye)) * 0.35f;
            // Taking the larger value gives a solid eye with a faint halo. One texel outside the
            // eye the glow is 0 and the halo still about 0.32.
            s.Albedo = glm::mix(s.Albedo, glm::vec3(0.35f, 0.95f, 1.0f), std::max(glow, halo));
        }
        // The factor 0.6 makes the slots a partial recess, so they stay fainter than the chest
        // grille.
        Recess(s, Slots(p, size * glm::vec2(0.38f, 0.66f), size * glm::vec2(0.62f, 0.80f), 3, true) * 0.6f, 1.0f);
    } else {
        // Sinks the armour by 2 where it meets the glass and returns to its normal height within 3
        // texels.
        const float rim = 1.0f - SmoothStep(0.0f, 3.0f, glass);
        s.Height -= rim * 2.0f;
        s.Ao -= rim * 0.4f;
    }
    return s;
}

Surface PaintJoint(const glm::vec2& p, const glm::vec2&)
{
    Surface s;
    // Cells are 64 texels long in x but 2 in y, which draws the noise out into brushed lines.
    const float brushed = Fbm(p.x / 64.0f, p.y / 2.0f, 1 << 10, 3, 47u);
    s.Albedo = glm::vec3(0.30f, 0.31f, 0.33f) * (0.85f + 0.3f * brushed);
    s.Metallic = 0.95f;
    s.Roughness = 0.28f + 0.15f * brushed;
    const float t = std::fmod(p.y, 16.0f) / 16.0f;
    // Each 16-texel step in y holds one rib: it rises over the first 2.4 texels, stays flat until
    // 8.8 and is back down by 11.2. Height and Ao both follow it, so the gaps are lower and
    // darker.
    const float rib = SmoothStep(0.0f, 0.15f, t) - SmoothStep(0.55f, 0.7f, t);
    s.Height = 2.0f * rib;
    s.Ao = 0.7f + 0.3f * rib;
    return s;
}

Surface PaintAccent(const glm::vec2& p, const glm::vec2& size)
{
    Surface s = Armour(p, size, Orange, 10.0f);
    if (p.x > size.x * 0.72f && p.x < size.x - 18.0f && p.y > 18.0f && p.y < size.y - 18.0f)
        s.Albedo = glm::mix(s.Albedo, glm::vec3(0.05f), HazardBands(p, 18.0f) * (1.0f - s.Metallic));
    return s;
}

Surface PaintDark(const glm::vec2& p, const glm::vec2& size)
{
    Surface s = Armour(p, size, Gunmetal, 10.0f);
    // Gives the plate a metallic base of 0.6 while worn spots keep their higher value.
    s.Metallic = std::max(s.Metallic, 0.6f);
    s.Roughness = 0.45f + 0.1f * Noise(p, 10.0f, 48u);
    Recess(s, Slots(p, size * glm::vec2(0.3f, 0.3f), size * glm::vec2(0.7f, 0.72f), 6, false), 3.0f);
    return s;
}

} // namespace

void WriteRobotMaps(const std::string& directory)
{
    using namespace RobotAtlas;
    // The six rectangles cover the atlas without gaps or overlap, so the loops below write each
    // texel of the fields once. A changed region layout must keep this true.
    const std::pair<UvRect, Painter> regions[] = {
        {Plate, PaintPlate}, {Chest, PaintChest}, {Visor, PaintVisor},
        {Joint, PaintJoint}, {Accent, PaintAccent}, {Dark, PaintDark},
    };

    ColourField albedo(Size, Size);
    Field height(Size, Size);
    Field metallic(Size, Size);
    Field roughness(Size, Size);
    Field ao(Size, Size);
    for (const auto& [rect, paint] : regions) {
        // The region corners are multiples of a quarter, so they land on whole texels, such as
        // 0.75 * 512 = 384, and the casts lose nothing. The max corner is exclusive.
        const glm::ivec2 min = glm::ivec2(rect.Min * static_cast<float>(Size));
        const glm::ivec2 max = glm::ivec2(rect.Max * static_cast<float>(Size));
        const glm::vec2 size = glm::vec2(max - min);
        for (int y = min.y; y < max.y; ++y) {
            for (int x = min.x; x < max.x; ++x) {
                // Painters get texel centres counted from the region's own corner, so their
                // patterns do not depend on where the region lies in the atlas.
                const Surface s = paint(glm::vec2(x - min.x, y - min.y) + 0.5f, size);
                albedo(x, y) = s.Albedo;
                height(x, y) = s.Height;
                metallic(x, y) = s.Metallic;
                roughness(x, y) = s.Roughness;
                // Painters lower Ao by repeated subtraction, up to 0.5 for a groove and 0.75 for a
                // recess, so overlapping details are floored at 0.
                ao(x, y) = std::max(0.0f, s.Ao);
            }
        }
    }

    // The first string becomes the file name. AO is in capitals here, unlike the ao written by
    // WritePaintMaps, which matters on case-sensitive file systems.
    const std::pair<std::string, const Field*> greys[] = {{"metallic", &metallic}, {"roughness", &roughness}, {"AO", &ao}};
    for (const auto& [name, field] : greys)
        WritePng(directory + "/" + name + ".png", *field);
    WritePng(directory + "/basecolor.png", albedo);
    WritePng(directory + "/normal.png", NormalMapFromHeight(height, 0.8f));
}

} // namespace AssetGen
