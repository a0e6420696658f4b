#pragma once

#include <string>

namespace AssetGen {

// The containers' chipped-paint set: seven albedo colours over one chip
// pattern (paint worn through to bare steel and rust, with rust streaks),
// and the shared normal, metallic, roughness and ambient-occlusion maps.
void WritePaintMaps(const std::string& directory);

} // namespace AssetGen
