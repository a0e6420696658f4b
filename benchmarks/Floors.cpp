/*
 * Times the reference costs by drawing a full-screen quad back and forth between two half-float
 * textures. The constructor needs a current GL context and builds everything the passes use, so
 * Measure creates no GL objects. Each Measure call first times a clear and swap on the wall clock,
 * then one copy and ten copies on the GPU. Both GPU timings share one query object, so each result
 * is read before the next pass run begins.
 */
#include "Floors.h"

#include "Renderer/PrimitiveMesh.h"

#include <GLFW/glfw3.h>
#include <glad/gl.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Saves the game's blend and depth state for the floors' own passes, which need neither.
class PlainPassState {
public:
    PlainPassState() : Blend(glIsEnabled(GL_BLEND)), Depth(glIsEnabled(GL_DEPTH_TEST))
    {
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
    }
    ~PlainPassState()
    {
        // Only what was enabled on entry is turned back on.
        if (Blend)
            glEnable(GL_BLEND);
        if (Depth)
            glEnable(GL_DEPTH_TEST);
    }

private:
    GLboolean Blend;
    GLboolean Depth;
};

} // namespace

Floors::Floors(GLFWwindow* window, int width, int height)
    : Window(window), Width(width), Height(height),
      CopyProgram("assets/shader/final.vert", VANTOR_BENCHMARK_SHADER_DIR "/copy.frag")
{
    CopyProgram.Use();
    CopyProgram.SetInt("image", 0);
    Vantor::CreateScreenQuad(QuadVAO, QuadVBO);
    glGenTextures(2, Targets.data());
    glGenFramebuffers(2, Framebuffers.data());
    for (size_t i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, Targets[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, Width, Height, 0, GL_RGBA, GL_FLOAT, nullptr);
        // Only level 0 is allocated, so the default mipmapped minifying filter would leave the
        // texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffers[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Targets[i], 0);
        const GLfloat colour[] = {0.5f, 0.25f, 0.125f, 1.0f};
        // Allocation with a null pointer leaves the texels undefined; this gives the first copy
        // known contents to read.
        glClearBufferfv(GL_COLOR, 0, colour);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenQueries(1, &Query);
}

Floors::~Floors()
{
    glDeleteQueries(1, &Query);
    glDeleteFramebuffers(2, Framebuffers.data());
    glDeleteTextures(2, Targets.data());
    glDeleteVertexArrays(1, &QuadVAO);
    glDeleteBuffers(1, &QuadVBO);
}

void Floors::Reserve(size_t samples)
{
    EmptyFrame.Reserve(samples);
    CopyPass.Reserve(samples);
    TenCopyPasses.Reserve(samples);
}

void Floors::Measure()
{
    // Waits for the game's queued GPU work, so that the empty frame is not charged for it.
    glFinish();
    const Clock::time_point start = Clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(Window);
    EmptyFrame.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

    // Lives until Measure returns, so both copy runs go without blending and depth testing.
    const PlainPassState plain;
    glViewport(0, 0, Width, Height);
    CopyPasses(1);
    CopyPass.Add(GpuMilliseconds(Query));
    CopyPasses(10);
    TenCopyPasses.Add(GpuMilliseconds(Query));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Each pass reads the target the previous one wrote.
void Floors::CopyPasses(int count)
{
    CopyProgram.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(QuadVAO);
    // Earlier commands finish before the timed span opens.
    glFinish();
    glBeginQuery(GL_TIME_ELAPSED, Query);
    for (int pass = 0; pass < count; ++pass) {
        // Pass 0 reads target 0 and writes 1, pass 1 the reverse; sampling the texture being drawn
        // to would be undefined.
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffers[(pass + 1) % 2]);
        glBindTexture(GL_TEXTURE_2D, Targets[pass % 2]);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glEndQuery(GL_TIME_ELAPSED);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

double Floors::GpuMilliseconds(uint32_t query) const
{
    GLuint64 nanoseconds = 0;
    // Asking for the result blocks until the GPU has it; 2,500,000 ns then becomes 2.5 ms.
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &nanoseconds);
    return static_cast<double>(nanoseconds) * 1e-6;
}
