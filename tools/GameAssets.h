/*
 * Compile-time tables of shader, texture, model and font paths, with no logic of their own.
 * GenerateAssets.cpp writes the container and character models and the texture folders named here,
 * so a path changed on one side has to change on the other too.
 */
#pragma once

#include <array>
#include <string>

// Every file the game loads at start-up, relative to the build directory.
namespace GameAssets {

struct Program {
    const char* Name;
    const char* Vertex;
    const char* Fragment;
};

// The array size is written out: an extra row fails to compile, while a missing one leaves a last
// entry of null pointers. Two programs share main.vert, so its outputs have to suit both fragment
// shaders.
inline constexpr std::array<Program, 7> Programs{{
    {"main", "assets/shader/main.vert", "assets/shader/main.frag"},
    {"light_source", "assets/shader/main.vert", "assets/shader/light_source.frag"},
    {"blur", "assets/shader/blur.vert", "assets/shader/blur.frag"},
    {"final", "assets/shader/final.vert", "assets/shader/final.frag"},
    {"particle", "assets/shader/particle.vert", "assets/shader/particle.frag"},
    {"pbr", "assets/shader/pbr.vert", "assets/shader/pbr.frag"},
    {"text", "assets/shader/text.vert", "assets/shader/text.frag"},
}};

struct Texture {
    const char* Path;
    int Channels;   // 1 grey, 3 RGB, 4 RGBA
};

// The seven chipped-paint colours share one set of normal, metallic, roughness and ao maps. Case
// matters on some file systems: ao.png there, AO.png for the robot.
inline constexpr std::array<Texture, 20> Textures{{
    {"assets/textures/floor/albedo.png", 3},
    {"assets/textures/dynamic_cube/albedo.png", 3},
    {"assets/textures/dynamic_cube/metallic.png", 1},
    {"assets/textures/box_particle.png", 4},
    {"assets/textures/chipped-paint/albedo_black.png", 3},
    {"assets/textures/chipped-paint/albedo_blue.png", 3},
    {"assets/textures/chipped-paint/albedo_green.png", 3},
    {"assets/textures/chipped-paint/albedo_grey.png", 3},
    {"assets/textures/chipped-paint/albedo_orange.png", 3},
    {"assets/textures/chipped-paint/albedo_red.png", 3},
    {"assets/textures/chipped-paint/albedo_white.png", 3},
    {"assets/textures/chipped-paint/normal.png", 3},
    {"assets/textures/chipped-paint/metallic.png", 1},
    {"assets/textures/chipped-paint/roughness.png", 1},
    {"assets/textures/chipped-paint/ao.png", 1},
    {"assets/textures/robot1/basecolor.png", 3},
    {"assets/textures/robot1/normal.png", 3},
    {"assets/textures/robot1/metallic.png", 1},
    {"assets/textures/robot1/roughness.png", 1},
    {"assets/textures/robot1/AO.png", 1},
}};

inline constexpr const char* Character = "assets/models/character/character.obj";

// Entry i is container i + 1, in the order of the generator's ContainerSizes; entry 2,
// container3.obj, is the 16.3 long one.
inline constexpr std::array<const char*, 4> Containers{{
    "assets/models/container/container1.obj",
    "assets/models/container/container2.obj",
    "assets/models/container/container3.obj",
    "assets/models/container/container4.obj",
}};

inline constexpr const char* Font = "assets/fonts/Montserrat-Regular.ttf";

} // namespace GameAssets
