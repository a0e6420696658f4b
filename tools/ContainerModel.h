#pragma once

#include "MeshBuilder.h"

namespace AssetGen {

// A shipping container whose outer bounds are exactly `size` (x long side,
// y up, z across), centred on the origin: corner castings and posts, top and
// bottom rails, corrugated side walls, front end and roof, and a double door
// with locking bars at +x.
MeshBuilder BuildContainer(const glm::vec3& size);

} // namespace AssetGen
