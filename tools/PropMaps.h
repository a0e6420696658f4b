#pragma once

#include <string>

namespace AssetGen {

// The floor slab's albedo: concrete slabs with joints, stains and painted bay lines.
void WriteFloorMap(const std::string& path);

// The dynamic cubes: a steel-framed wooden crate (albedo) and its specular
// strength (the second map, high on the steel, low on the wood).
void WriteCrateMaps(const std::string& albedoPath, const std::string& specularPath);

// The package particles' sprite: a glowing golden square with soft alpha.
void WriteParticleSprite(const std::string& path);

} // namespace AssetGen
