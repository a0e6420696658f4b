#pragma once

#include <string>

namespace AssetGen {

// The desktop icon, 256 x 256 with alpha: three shipping containers stacked
// against a night-blue tile, a glowing package on top.
void WriteIcon(const std::string& path);

} // namespace AssetGen
