#pragma once

#include "TempDir.h"
#include "TestApplication.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// RGBA8 colour targets (one per fragment output) with a depth buffer, bound
// while it lives, so tests read back exactly what they drew whatever the
// window looks like.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height, int outputs = 1);
    ~OffscreenTarget();

    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Clear(const glm::vec4& colour = glm::vec4(0.0f));
    // Pixel of output 0 at column x, row y counted from the top of the image.
    glm::u8vec4 PixelFromTop(int x, int y) const;
    // The whole image of one output, rows from the top, 4 bytes per pixel.
    std::vector<uint8_t> ReadAll(int output = 0) const;

    int Width;
    int Height;

private:
    uint32_t Framebuffer = 0;
    uint32_t Colours[2] = {0, 0};
    int Outputs;
    uint32_t Depth = 0;
};

// A real window and OpenGL context per test, with the loggers set up.
class RendererTest : public ApplicationTest {};
