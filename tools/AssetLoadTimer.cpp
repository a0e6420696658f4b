// Measures how long the game's start-up spends loading its assets: the seven
// programs, the twenty textures, the five models and the HUD font, loaded in
// the game's order through the engine's toolkit. Run from the build directory.
#include "GameAssets.h"
#include "HeadlessContext.h"

#include "Renderer/Model.h"
#include "Renderer/Shader.h"
#include "Renderer/TextRenderer.h"
#include "Renderer/Texture.h"

#include <glad/gl.h>
#include <stb_image.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    glFinish();   // count the driver's work, not just the calls
    return std::chrono::duration<double>(Clock::now() - since).count();
}

} // namespace

int main()
{
    AssetGen::HeadlessContext context;
    if (!context.Ok()) {
        std::fprintf(stderr, "load timer: no OpenGL 4.3 core context (is DISPLAY set?)\n");
        return 1;
    }

    const Clock::time_point start = Clock::now();
    std::vector<std::unique_ptr<Vantor::Shader>> programs;
    for (const GameAssets::Program& program : GameAssets::Programs) {
        if (std::string_view(program.Name) == "text")
            continue;   // the text renderer builds its own, timed with the font
        programs.push_back(std::make_unique<Vantor::Shader>(program.Vertex, program.Fragment));
    }
    const double programTime = Seconds(start);

    stbi_set_flip_vertically_on_load(true);
    Clock::time_point phase = Clock::now();
    const std::unique_ptr<Vantor::Model> character = std::make_unique<Vantor::Model>(GameAssets::Character);
    double modelTime = Seconds(phase);

    phase = Clock::now();
    for (const GameAssets::Texture& texture : GameAssets::Textures)
        Vantor::LoadTexture(texture.Path);
    const double textureTime = Seconds(phase);

    phase = Clock::now();
    std::vector<std::unique_ptr<Vantor::Model>> containers;
    for (const auto& models : {GameAssets::Containers, GameAssets::FarContainers}) {
        for (const char* container : models)
            containers.push_back(std::make_unique<Vantor::Model>(container));
    }
    modelTime += Seconds(phase);

    phase = Clock::now();
    Vantor::TextRenderer text(1280, 768);
    text.LoadFont(GameAssets::Font, 72);
    const double fontTime = Seconds(phase);

    const double total = Seconds(start);
    std::printf("programs (%zu):   %7.1f ms\n", programs.size(), programTime * 1000.0);
    std::printf("textures (20):  %7.1f ms\n", textureTime * 1000.0);
    std::printf("models (5):     %7.1f ms\n", modelTime * 1000.0);
    std::printf("font:           %7.1f ms\n", fontTime * 1000.0);
    std::printf("all assets:     %7.1f ms\n", total * 1000.0);
    return 0;
}
