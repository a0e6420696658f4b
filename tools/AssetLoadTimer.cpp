// Measures how long the game's start-up spends loading its assets: the six
// programs, the twenty textures, the five models and the HUD font, loaded in
// the game's order through the engine's toolkit. Run from the build directory.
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
#include <string>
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
    const std::pair<const char*, const char*> sources[] = {
        {"main.vert", "main.frag"},     {"main.vert", "light_source.frag"}, {"blur.vert", "blur.frag"},
        {"final.vert", "final.frag"},   {"particle.vert", "particle.frag"}, {"pbr.vert", "pbr.frag"},
    };
    for (const auto& [vertex, fragment] : sources)
        programs.push_back(std::make_unique<Vantor::Shader>(("assets/shader/" + std::string(vertex)).c_str(),
                                                            ("assets/shader/" + std::string(fragment)).c_str()));
    const double programTime = Seconds(start);

    stbi_set_flip_vertically_on_load(true);
    Clock::time_point phase = Clock::now();
    const std::unique_ptr<Vantor::Model> character = std::make_unique<Vantor::Model>("assets/models/character/character.obj");
    const char* textures[] = {
        "floor/albedo.png", "dynamic_cube/albedo.png", "dynamic_cube/metallic.png", "box_particle.png",
        "chipped-paint/albedo_black.png", "chipped-paint/albedo_blue.png", "chipped-paint/albedo_green.png",
        "chipped-paint/albedo_grey.png", "chipped-paint/albedo_orange.png", "chipped-paint/albedo_red.png",
        "chipped-paint/albedo_white.png", "chipped-paint/normal.png", "chipped-paint/metallic.png",
        "chipped-paint/roughness.png", "chipped-paint/ao.png", "robot1/basecolor.png", "robot1/normal.png",
        "robot1/metallic.png", "robot1/roughness.png", "robot1/AO.png",
    };
    double modelTime = Seconds(phase);

    phase = Clock::now();
    for (const char* texture : textures)
        Vantor::LoadTexture(("assets/textures/" + std::string(texture)).c_str());
    const double textureTime = Seconds(phase);

    phase = Clock::now();
    std::vector<std::unique_ptr<Vantor::Model>> containers;
    for (int i = 1; i <= 4; ++i)
        containers.push_back(std::make_unique<Vantor::Model>("assets/models/container/container" + std::to_string(i) + ".obj"));
    modelTime += Seconds(phase);

    phase = Clock::now();
    Vantor::TextRenderer text(1280, 768);
    text.LoadFont("assets/fonts/Montserrat-Regular.ttf", 72);
    const double fontTime = Seconds(phase);

    const double total = Seconds(start);
    std::printf("programs (6):   %7.1f ms\n", programTime * 1000.0);
    std::printf("textures (20):  %7.1f ms\n", textureTime * 1000.0);
    std::printf("models (5):     %7.1f ms\n", modelTime * 1000.0);
    std::printf("font:           %7.1f ms\n", fontTime * 1000.0);
    std::printf("all assets:     %7.1f ms\n", total * 1000.0);
    return 0;
}
