#pragma once

#include <cstdint>

namespace AssetGen {

// Deterministic hash of a lattice point to 0..1.
float Hash(int x, int y, uint32_t seed);

// Smooth value noise, 0..1, on a lattice of one unit that repeats every
// `period` units in x and y, so a texture spanning one period tiles.
float ValueNoise(float x, float y, int period, uint32_t seed);

// Sum of `octaves` layers of ValueNoise, each twice as fine and half as
// strong as the one before, normalised to 0..1. Tiles like ValueNoise.
float Fbm(float x, float y, int period, int octaves, uint32_t seed);

// Smooth 0..1 step between edge0 and edge1.
float SmoothStep(float edge0, float edge1, float x);

} // namespace AssetGen
