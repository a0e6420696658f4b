#pragma once

#include "MeshBuilder.h"

namespace AssetGen {

// The player's robot, within 0.84 x 1.7 x 0.64 and centred. The game's model
// matrix turns it half about x, so it is stored head down along -y with its
// front towards +z; drawn, it stands upright and faces -z, the way it walks.
MeshBuilder BuildRobot();

} // namespace AssetGen
