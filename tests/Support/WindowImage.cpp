/*
 * Reads the back buffer into a bottom-up RGBA image and compares such images by colour, leaving
 * alpha out; both comparisons walk a's bytes, so b must be no smaller.
 */
#include "WindowImage.h"

#include <glad/gl.h>

#include <cmath>
#include <cstdlib>

glm::ivec3 WindowImage::At(int x, int y) const
{
    // With Height 100, y = 0 reads stored row 99.
    const size_t at = (static_cast<size_t>(Height - 1 - y) * Width + x) * 4;
    return {Rgba[at], Rgba[at + 1], Rgba[at + 2]};
}

void ReadWindow(WindowImage& image)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    image.Width = viewport[2];
    image.Height = viewport[3];
    image.Rgba.resize(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Starts at (0, 0) whatever the viewport's own origin.
    glReadPixels(0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Rgba.data());
}

int CountDifferences(const WindowImage& a, const WindowImage& b, int threshold)
{
    int differences = 0;
    // Each pixel adds 0 or 1: differences 4, 4 and 3 sum to 11, above a threshold of 10 but not of
    // 11.
    for (size_t i = 0; i < a.Rgba.size(); i += 4)
        differences += std::abs(a.Rgba[i] - b.Rgba[i]) + std::abs(a.Rgba[i + 1] - b.Rgba[i + 1]) +
                               std::abs(a.Rgba[i + 2] - b.Rgba[i + 2]) >
                       threshold;
    return differences;
}

double Psnr(const WindowImage& a, const WindowImage& b)
{
    double squares = 0.0;
    for (size_t i = 0; i < a.Rgba.size(); ++i) {
        if (i % 4 == 3)
            continue;
        const double d = static_cast<double>(a.Rgba[i]) - static_cast<double>(b.Rgba[i]);
        squares += d * d;
    }
    // Alpha was skipped, so three quarters of the bytes count.
    const double meanSquare = squares / (static_cast<double>(a.Rgba.size()) * 0.75);
    return meanSquare == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}
