#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace AssetGen {

// A rectangular grid of samples, row 0 at the top of the image. Lookups
// through Wrapped tile, so maps built from them repeat without seams.
template <typename T>
struct Grid {
    Grid(int width, int height, const T& fill = T{})
        : Width(width), Height(height), Cells(static_cast<size_t>(width) * height, fill) {}

    T& operator()(int x, int y) { return Cells[static_cast<size_t>(y) * Width + x]; }
    const T& operator()(int x, int y) const { return Cells[static_cast<size_t>(y) * Width + x]; }

    const T& Wrapped(int x, int y) const
    {
        x %= Width;
        y %= Height;
        return (*this)(x < 0 ? x + Width : x, y < 0 ? y + Height : y);
    }

    int Width;
    int Height;
    std::vector<T> Cells;
};

using Field = Grid<float>;
using ColourField = Grid<glm::vec3>;
using RgbaField = Grid<glm::vec4>;

// 8-bit PNG writers: one channel (grey), three (RGB) or four (RGBA). Values
// are 0..1; colours are written as given (albedo values are sRGB already).
// A file that cannot be written throws std::runtime_error.
void WritePng(const std::string& path, const Field& grey);
void WritePng(const std::string& path, const ColourField& rgb);
void WritePng(const std::string& path, const RgbaField& rgba);

// A tangent-space normal map of a tileable height field (heights in texels),
// +y pointing to the top of the image as the shaders expect.
ColourField NormalMapFromHeight(const Field& height, float strength);

} // namespace AssetGen
