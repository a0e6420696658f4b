/*
 * Paints a tileable set of worn-paint textures and writes them as PNG files. BuildLayers first
 * turns noise into per-texel masks for paint, steel and rust, plus shading layers. WritePaintMaps
 * then mixes those same layers into one albedo per colour and into the shared surface maps, so
 * chips and streaks line up across the whole set. Streaks are derived from the finished rust mask,
 * so they need a second sweep.
 */
#include "PaintMaps.h"

#include "Grid.h"
#include "Noise.h"

#include <array>

namespace AssetGen {
namespace {

constexpr int Size = 512;

struct PaintColour {
    const char* Name;
    glm::vec3 Srgb;
};

constexpr std::array<PaintColour, 7> Colours{{
    {"black", {0.09f, 0.09f, 0.10f}},
    {"blue", {0.11f, 0.27f, 0.56f}},
    {"green", {0.17f, 0.42f, 0.24f}},
    {"grey", {0.50f, 0.52f, 0.54f}},
    {"orange", {0.90f, 0.43f, 0.11f}},
    {"red", {0.63f, 0.12f, 0.10f}},
    {"white", {0.86f, 0.86f, 0.84f}},
}};

constexpr glm::vec3 Steel(0.55f, 0.56f, 0.57f);
constexpr glm::vec3 RustLight(0.56f, 0.30f, 0.13f);
constexpr glm::vec3 RustDark(0.26f, 0.12f, 0.06f);
constexpr glm::vec3 StreakTint(0.45f, 0.24f, 0.10f);

// Per-texel layers shared by every map of the set.
struct Layers {
    Field Paint{Size, Size};    // 1 where paint remains
    Field Steel{Size, Size};    // bare metal at the rims of chips
    Field Rust{Size, Size};     // rust in the chips
    // Blends from RustDark at 0 to RustLight at 1, and also makes darker rust lower, smoother and
    // more occluded.
    Field RustShade{Size, Size};
    Field Streak{Size, Size};   // rust run down from the chips
    Field Grime{Size, Size};    // large-scale dirt
    Field Tone{Size, Size};     // paint brightness variation
    Field Peel{Size, Size};     // fine paint texture
};

Layers BuildLayers()
{
    Layers layers;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float u = static_cast<float>(x) / Size;
            const float v = static_cast<float>(y) / Size;
            // In these Fbm calls the factor on u and v equals the period, so the noise completes
            // whole repeats across the image and the texture tiles.
            const float cluster = Fbm(u * 4, v * 4, 4, 3, 21u);
            // The coarse cluster noise shifts wear by up to 0.3 either way, which gathers chips
            // into patches instead of spreading them evenly.
            const float wear = Fbm(u * 24, v * 24, 24, 4, 22u) + (cluster - 0.5f) * 0.6f;
            const float chipped = SmoothStep(0.665f, 0.675f, wear);
            // The core starts at 0.685, after chipped has reached 1 at 0.675. A wear of 0.68 is
            // therefore pure steel and 0.71 or more pure rust. The three masks sum to 1 at any
            // texel, which lets later code use them directly as blend weights.
            const float core = SmoothStep(0.685f, 0.71f, wear);
            layers.Paint(x, y) = 1.0f - chipped;
            layers.Steel(x, y) = chipped - core;
            layers.Rust(x, y) = core;
            layers.RustShade(x, y) = Fbm(u * 32, v * 32, 32, 3, 23u);
            layers.Grime(x, y) = Fbm(u * 3, v * 3, 3, 4, 24u);
            layers.Tone(x, y) = Fbm(u * 8, v * 8, 8, 4, 25u);
            layers.Peel(x, y) = Fbm(u * 64, v * 64, 64, 2, 26u);
        }
    }
    // Streaks: rust washes down the wall from every chip and fades; two passes
    // down each column so the top of the tile continues the bottom.
    for (int x = 0; x < Size; ++x) {
        // One lattice cell covers 16 columns and the period is 512 / 16 = 32 cells, so streak
        // strength, 0.2 to 1, also tiles from left to right.
        const float strength = 0.2f + 0.8f * Fbm(static_cast<float>(x) / 16.0f, 0.0f, Size / 16, 3, 27u);
        float run = 0.0f;
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = 0; y < Size; ++y) {
                // The streak keeps 99% of its strength per row, so it halves in about 69 rows
                // below a chip. The first pass just warms up run, and the second starts with what
                // flowed off the bottom row.
                run = run * 0.99f + layers.Rust(x, y) * 0.05f;
                if (pass == 1)
                    layers.Streak(x, y) = std::min(1.0f, run * strength);
            }
        }
    }
    return layers;
}

glm::vec3 Albedo(const Layers& l, int x, int y, const glm::vec3& paint)
{
    const float tone = 0.92f + 0.16f * l.Tone(x, y) + 0.04f * (l.Peel(x, y) - 0.5f);
    const float dirt = 1.0f - 0.25f * SmoothStep(0.45f, 0.8f, l.Grime(x, y));
    glm::vec3 colour = paint * tone * dirt;
    colour = glm::mix(colour, StreakTint * dirt, l.Streak(x, y) * 0.4f);
    const glm::vec3 rust = glm::mix(RustDark, RustLight, l.RustShade(x, y));
    // The weights sum to 1, so this is a plain blend. Tone, dirt and streaks are confined to the
    // painted part.
    return colour * l.Paint(x, y) + Steel * l.Steel(x, y) + rust * l.Rust(x, y);
}

} // namespace

void WritePaintMaps(const std::string& directory)
{
    const Layers l = BuildLayers();

    for (const PaintColour& colour : Colours) {
        ColourField albedo(Size, Size);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                albedo(x, y) = Albedo(l, x, y, colour.Srgb);
        const std::string path = directory + "/albedo_" + colour.Name + ".png";
        WritePng(path, albedo);
    }

    Field height(Size, Size);
    Field metallic(Size, Size);
    Field roughness(Size, Size);
    Field ao(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float paint = l.Paint(x, y);
            const float rust = l.Rust(x, y);
            const float steel = l.Steel(x, y);
            // Paint stands at 1 to 1.15, bare steel at 0 and rust at up to 0.35, so the normal map
            // shows chips as hollows with a rough rust floor.
            height(x, y) = paint * (1.0f + 0.15f * l.Peel(x, y)) + rust * 0.35f * l.RustShade(x, y);
            metallic(x, y) = steel + rust * 0.2f;
            roughness(x, y) = paint * (0.48f + 0.2f * l.Grime(x, y) + 0.08f * l.Peel(x, y) + 0.1f * l.Streak(x, y)) +
                              steel * 0.32f + rust * (0.78f + 0.15f * l.RustShade(x, y));
            // With every term at its largest this is still 1 - 0.22 - 0.15 - 0.1 = 0.53, so no
            // clamp is needed.
            ao(x, y) = 1.0f - 0.22f * (1.0f - paint) - 0.15f * rust * (1.0f - l.RustShade(x, y)) -
                       0.1f * SmoothStep(0.5f, 0.9f, l.Grime(x, y));
        }
    }
    const std::pair<const char*, const Field*> greys[] = {{"metallic", &metallic}, {"roughness", &roughness}, {"ao", &ao}};
    for (const auto& [name, field] : greys) {
        const std::string path = directory + "/" + name + ".png";
        WritePng(path, *field);
    }
    const std::string normalPath = directory + "/normal.png";
    WritePng(normalPath, NormalMapFromHeight(height, 1.6f));
}

} // namespace AssetGen
