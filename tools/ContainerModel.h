#pragma once

#include "MeshBuilder.h"

namespace AssetGen {

// How finely a container is modelled. The far model, drawn once every part of
// a container is far from the eye, leaves out what no longer shows there: its
// edges are not bevelled (a bevel of a centimetre is under half a pixel) and its
// locking bars have fewer sides. Its outline, corrugation and paint are the
// near model's, so the one can stand in for the other.
enum class ContainerDetail { Near, Far };

// A shipping container whose outer bounds are exactly `size` (x long side,
// y up, z across), centred on the origin: corner castings and posts, top and
// bottom rails, corrugated side walls, front end and roof, and a double door
// with locking bars at +x.
MeshBuilder BuildContainer(const glm::vec3& size, ContainerDetail detail);

} // namespace AssetGen
