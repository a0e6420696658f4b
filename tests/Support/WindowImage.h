#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// The window's pixels, RGBA, as GL keeps them: rows from the bottom. At() counts rows from the top,
// as the HUD does.
struct WindowImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;

    glm::ivec3 At(int x, int y) const;
};

// Reads the frame drawn so far from the back buffer, over the viewport, into `image`; an image
// already of that size is filled without allocating.
void ReadWindow(WindowImage& image);

// The pixels whose colours differ between two images of one size by more than `threshold`, summed
// over the channels.
int CountDifferences(const WindowImage& a, const WindowImage& b, int threshold);
// The peak signal-to-noise ratio of b against a over the colour channels, in decibels; infinite
// for the same picture.
double Psnr(const WindowImage& a, const WindowImage& b);
