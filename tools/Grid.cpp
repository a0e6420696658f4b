/*
 * Converts float grids to 8-bit PNG data and derives normal maps from height fields. The three
 * WritePng overloads only choose the cell type and channel count for one shared template, which
 * hands the packed bytes to WriteStoredPng.
 */
#include "Grid.h"

#include "StoredPng.h"

#include <algorithm>
#include <cstdint>

namespace AssetGen {
namespace {

uint8_t ToByte(float value)
{
    // The clamp keeps the cast within a byte's range, and adding 0.5 rounds to nearest: 0.5 gives
    // 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <typename T, int Channels>
void WriteChannels(const std::string& path, const Grid<T>& grid)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(grid.Cells.size() * Channels);
    for (const T& cell : grid.Cells) {
        // Has to be resolved at compile time, since a float cell has no operator[].
        if constexpr (Channels == 1) {
            bytes.push_back(ToByte(cell));
        } else {
            for (int c = 0; c < Channels; ++c)
                bytes.push_back(ToByte(cell[c]));
        }
    }
    WriteStoredPng(path, grid.Width, grid.Height, Channels, bytes);
}

} // namespace

void WritePng(const std::string& path, const Field& grey) { WriteChannels<float, 1>(path, grey); }
void WritePng(const std::string& path, const ColourField& rgb) { WriteChannels<glm::vec3, 3>(path, rgb); }
void WritePng(const std::string& path, const RgbaField& rgba) { WriteChannels<glm::vec4, 4>(path, rgba); }

ColourField NormalMapFromHeight(const Field& height, float strength)
{
    ColourField normals(height.Width, height.Height);
    for (int y = 0; y < height.Height; ++y) {
        for (int x = 0; x < height.Width; ++x) {
            // Central difference; at x = 0 Wrapped reads the last column, so the normals tile too.
            const float dx = (height.Wrapped(x + 1, y) - height.Wrapped(x - 1, y)) * 0.5f;
            const float dRow = (height.Wrapped(x, y + 1) - height.Wrapped(x, y - 1)) * 0.5f;
            // Rows run down the image while +y points up, hence +dRow.
            const glm::vec3 n = glm::normalize(glm::vec3(-dx * strength, dRow * strength, 1.0f));
            // Packs -1..1 into 0..1; flat ground becomes (0.5, 0.5, 1), stored as 128, 128, 255.
            normals(x, y) = n * 0.5f + 0.5f;
        }
    }
    return normals;
}

} // namespace AssetGen
