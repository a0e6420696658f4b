// Writes every generated model, texture and sound of the game below the directory
// given on the command line (the run-time assets/ tree), and the desktop icon
// to the file given after it. The output depends on nothing but this program,
// so a build always produces the same files.
#include "ContainerModel.h"
#include "Icon.h"
#include "PaintMaps.h"
#include "PropMaps.h"
#include "RobotMaps.h"
#include "RobotModel.h"
#include "Sounds.h"

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Outer box of each container model, container1 to container4.
constexpr std::array<glm::vec3, 4> ContainerSizes{{
    {12.2f, 3.45f, 5.0f},
    {12.2f, 5.3f, 5.0f},
    {16.3f, 5.3f, 5.0f},
    {12.2f, 7.4f, 5.0f},
}};

std::string Directory(const std::filesystem::path& root, const char* relative)
{
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path);
    return path.string();
}

void Write(const AssetGen::MeshBuilder& mesh, const std::string& directory, const std::string& name)
{
    if (!mesh.WriteObj(directory, name))
        throw std::runtime_error("cannot write " + directory + "/" + name + ".obj");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets directory> <icon file>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        const std::string containers = Directory(root, "models/container");
        for (size_t i = 0; i < ContainerSizes.size(); ++i) {
            const std::string name = "container" + std::to_string(i + 1);
            Write(AssetGen::BuildContainer(ContainerSizes[i], AssetGen::ContainerDetail::Near), containers, name);
            Write(AssetGen::BuildContainer(ContainerSizes[i], AssetGen::ContainerDetail::Far), containers, name + "_far");
        }
        Write(AssetGen::BuildRobot(), Directory(root, "models/character"), "character");

        AssetGen::WritePaintMaps(Directory(root, "textures/chipped-paint"));
        AssetGen::WriteRobotMaps(Directory(root, "textures/robot1"));
        AssetGen::WriteFloorMap(Directory(root, "textures/floor") + "/albedo.png");
        const std::string cube = Directory(root, "textures/dynamic_cube");
        AssetGen::WriteCrateMaps(cube + "/albedo.png", cube + "/metallic.png");
        AssetGen::WriteParticleSprite(Directory(root, "textures") + "/box_particle.png");
        AssetGen::WriteSounds(Directory(root, "sounds"));

        const std::filesystem::path icon = argv[2];
        std::filesystem::create_directories(icon.parent_path());
        AssetGen::WriteIcon(icon.string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset generation failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
