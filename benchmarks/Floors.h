#pragma once

#include "Statistics.h"

#include "Renderer/Shader.h"

#include <array>
#include <cstdint>

struct GLFWwindow;

// What the window's size alone costs on this machine, measured with the game's own context:
// an empty frame (clear and present), one full-window RGBA16F copy pass, and ten of them in a
// row, as a bloom chain of copies. The game's phases are stated as ratios to these.
class Floors {
public:
    Floors(GLFWwindow* window, int width, int height);
    ~Floors();

    Floors(const Floors&) = delete;
    Floors& operator=(const Floors&) = delete;

    // One sample of each floor. Leaves the default framebuffer bound; blending and depth testing
    // are as the game left them.
    void Measure();
    // Room for `samples` of each floor.
    void Reserve(size_t samples);

    Statistics EmptyFrame;    // wall-clock milliseconds, clear and swap
    Statistics CopyPass;      // GPU milliseconds
    Statistics TenCopyPasses; // GPU milliseconds

private:
    void CopyPasses(int count);
    double GpuMilliseconds(uint32_t query) const;

    GLFWwindow* Window;
    int Width;
    int Height;
    Vantor::Shader CopyProgram;
    std::array<uint32_t, 2> Targets{};
    std::array<uint32_t, 2> Framebuffers{};
    uint32_t QuadVAO = 0;
    uint32_t QuadVBO = 0;
    uint32_t Query = 0;
};
