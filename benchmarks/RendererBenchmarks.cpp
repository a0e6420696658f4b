// Per-frame CPU paths of the rendering toolkit: the particle simulation and
// the HUD's text. Run from the build directory (the text renderer reads
// assets/) with a display for the OpenGL context.
#include "Core/Application.h"
#include "Core/Log.h"
#include "Renderer/ParticleSystem.h"
#include "Renderer/TextRenderer.h"

#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <cstdlib>
#include <memory>

namespace {

// One window and OpenGL context for every benchmark of the run.
void EnsureContext()
{
    static std::unique_ptr<Vantor::Application> application = [] {
        Vantor::Log::Init();
        Vantor::Log::GetCoreLogger()->set_level(spdlog::level::warn);
        return std::make_unique<Vantor::Application>();
    }();
}

const glm::vec3 Camera(0.0f, 4.0f, 10.0f);

// Warms a fresh system up with `warmUpdates` updates of 1/`updatesPerSecond` s,
// then measures one update of that length per iteration.
void MeasureParticleUpdates(benchmark::State& state, float updatesPerSecond, int warmUpdates)
{
    EnsureContext();
    std::srand(1);
    auto particles = std::make_unique<Vantor::ParticleSystem>();
    const float dt = 1.0f / updatesPerSecond;
    for (int i = 0; i < warmUpdates; ++i)
        particles->Update(dt, Camera);
    for (auto _ : state)
        particles->Update(dt, Camera);
    state.counters["live"] = particles->GetActiveCount();
}

// At 2000 updates per second the pool stays full: every spawn replaces a
// particle, and the whole pool is advanced and sorted.
void BM_ParticleUpdateFullPool(benchmark::State& state)
{
    MeasureParticleUpdates(state, 2000.0f, 4000);
}
BENCHMARK(BM_ParticleUpdateFullPool);

// The game's case: one update per 60 Hz frame, about 105 live particles.
void BM_ParticleUpdateSteady60Hz(benchmark::State& state)
{
    MeasureParticleUpdates(state, 60.0f, 600);
}
BENCHMARK(BM_ParticleUpdateSteady60Hz);

// A 30-character HUD line at the game's 72-pixel font and HUD scale.
const std::string HudLine = "Packages collected: 2/4 FPS 60";

std::unique_ptr<Vantor::TextRenderer> MakeHudRenderer()
{
    EnsureContext();
    auto text = std::make_unique<Vantor::TextRenderer>(1280, 768);
    text->LoadFont("assets/fonts/Montserrat-Regular.ttf", 72);
    return text;
}

// The CPU layout alone: glyph look-up and quad placement for every character.
void BM_TextLayoutHudLine(benchmark::State& state)
{
    const auto text = MakeHudRenderer();
    const std::string& line = HudLine;
    std::vector<Vantor::GlyphQuad> quads;
    for (auto _ : state) {
        text->LayoutText(line, 30.0f, 80.0f, 0.4f, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["chars"] = static_cast<double>(line.size());
}
BENCHMARK(BM_TextLayoutHudLine);

// The whole RenderText call (layout, 30 buffer updates and 30 draw calls)
// into a small off-screen target, waiting for the GL each time. Under a
// software renderer this includes rasterising the glyphs on the CPU.
void BM_RenderTextHudLineFinished(benchmark::State& state)
{
    const auto text = MakeHudRenderer();
    const std::string& line = HudLine;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1280, 768, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glViewport(0, 0, 1280, 768);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto _ : state) {
        text->RenderText(line, 30.0f, 80.0f, 0.4f, glm::vec3(1.0f));
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
}
BENCHMARK(BM_RenderTextHudLineFinished);

} // namespace
