#pragma once

#include "MeshBuilder.h"

namespace AssetGen {

// The regions of the robot's texture atlas, shared by the model (which maps
// its parts into them) and the robot maps (which paint them).
namespace RobotAtlas {

constexpr int Size = 512;

// Regions in 0..1 atlas coordinates, top-left origin; a few texels of margin
// are kept inside each when mapping, so mipmaps do not bleed across.
constexpr UvRect Plate{{0.0f, 0.0f}, {0.5f, 0.5f}};     // white armour plate
constexpr UvRect Chest{{0.5f, 0.0f}, {1.0f, 0.5f}};     // chest front: stripe, lamp, grille
constexpr UvRect Visor{{0.0f, 0.5f}, {0.5f, 0.75f}};    // face: dark visor with eyes
constexpr UvRect Joint{{0.5f, 0.5f}, {1.0f, 0.75f}};    // ribbed dark steel
constexpr UvRect Accent{{0.0f, 0.75f}, {0.5f, 1.0f}};   // orange armour plate
constexpr UvRect Dark{{0.5f, 0.75f}, {1.0f, 1.0f}};     // gunmetal plate with vents

// The region shrunk by `texels` on every side.
UvRect Inner(const UvRect& region, float texels = 3.0f);

} // namespace RobotAtlas
} // namespace AssetGen
