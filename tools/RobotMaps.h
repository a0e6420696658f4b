#pragma once

#include <string>

namespace AssetGen {

// The robot's atlas maps: base colour with panel lines, screws, visor and
// details; normal, metallic, roughness and ambient occlusion.
void WriteRobotMaps(const std::string& directory);

} // namespace AssetGen
