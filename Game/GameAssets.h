/*
 * Holds the asset paths as compile-time tables, grouped by kind with what a loader needs beside
 * the path, and flattens them into one list of files. The tables are the single source: a path
 * added to one of them also reaches the list, which is built anew at each call. Paths are
 * relative, so they resolve only from the directory that contains the assets.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// Every file the game loads at start-up, relative to the directory that holds assets/.
namespace GameAssets {

// A shader program's name and its two stages. Programs may share a stage, as main and light_source
// share main.vert.
struct Program {
    const char* Name;
    const char* Vertex;
    const char* Fragment;
};

// The count in the type has to follow the list: too many entries do not compile, while too few
// leave null pointers at the end, which AllFiles would then compare as text. The same care applies
// to the tables below.
inline constexpr std::array<Program, 11> Programs{{
    {"main", "assets/shader/main.vert", "assets/shader/main.frag"},
    {"light_source", "assets/shader/main.vert", "assets/shader/light_source.frag"},
    {"blur", "assets/shader/tiles.vert", "assets/shader/blur.frag"},
    {"downsample", "assets/shader/blur.vert", "assets/shader/downsample.frag"},
    {"glow", "assets/shader/tiles.vert", "assets/shader/glow.frag"},
    {"final", "assets/shader/final.vert", "assets/shader/final.frag"},
    {"particle", "assets/shader/particle.vert", "assets/shader/particle.frag"},
    {"pbr", "assets/shader/pbr.vert", "assets/shader/pbr.frag"},
    {"shadow", "assets/shader/shadow.vert", "assets/shader/shadow.frag"},
    {"ghost", "assets/shader/pbr.vert", "assets/shader/ghost.frag"},
    {"text", "assets/shader/text.vert", "assets/shader/text.frag"},
}};

struct Texture {
    const char* Path;
    int Channels;   // 1 grey, 3 RGB, 4 RGBA
};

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

// Position matters: the far model at the same index in FarContainers belongs to the container
// here.
inline constexpr std::array<const char*, 4> Containers{{
    "assets/models/container/container1.obj",
    "assets/models/container/container2.obj",
    "assets/models/container/container3.obj",
    "assets/models/container/container4.obj",
}};

// What stands in for each container model far away, read once the game runs.
inline constexpr std::array<const char*, 4> FarContainers{{
    "assets/models/container/container1_far.obj",
    "assets/models/container/container2_far.obj",
    "assets/models/container/container3_far.obj",
    "assets/models/container/container4_far.obj",
}};

inline constexpr const char* Font = "assets/fonts/Montserrat-Regular.ttf";

struct Sound {
    const char* Path;
    bool Loops; // played over and over: its end runs on into its start
};

inline constexpr std::array<Sound, 9> Sounds{{
    {"assets/sounds/footstep.wav", false},
    {"assets/sounds/jump.wav", false},
    {"assets/sounds/land.wav", false},
    {"assets/sounds/package.wav", false},
    {"assets/sounds/life_lost.wav", false},
    {"assets/sounds/won.wav", false},
    {"assets/sounds/lost.wav", false},
    {"assets/sounds/wind.wav", true},
    {"assets/sounds/hum.wav", true},
}};

// All of the above, each file once.
inline std::vector<std::string> AllFiles()
{
    std::vector<std::string> files = {Character, Font};
    for (const Program& program : Programs) {
        for (const char* stage : {program.Vertex, program.Fragment}) {
            // Shared stages are added once. The comparison is between a string and a path, so it
            // goes by the text and not by the pointer. The 22 stages named above come to 19 files,
            // since main.vert, tiles.vert and pbr.vert each serve two programs. The search is
            // linear, which is cheap for a list this short.
            if (std::find(files.begin(), files.end(), stage) == files.end())
                files.emplace_back(stage);
        }
    }
    // From here on nothing is checked for repeats, so a path must stand only once in the tables
    // for textures, models and sounds; a second entry would put the file in the list twice.
    for (const Texture& texture : Textures)
        files.emplace_back(texture.Path);
    files.insert(files.end(), Containers.begin(), Containers.end());
    files.insert(files.end(), FarContainers.begin(), FarContainers.end());
    for (const Sound& sound : Sounds)
        files.emplace_back(sound.Path);
    // With the present tables this is 2 + 19 + 20 + 4 + 4 + 9 = 58 files.
    return files;
}

} // namespace GameAssets
