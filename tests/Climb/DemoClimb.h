#pragma once

#include "Moves.h"

#include <string>

// The demo, from the build's assets, taken apart into its moves (once per test program).
const RecordedClimb& DemoClimb();

// "container 22 -> cube 3"
std::string FromTo(const RecordedClimb& climb, const Move& move);
