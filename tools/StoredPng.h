#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

// Writes an 8-bit PNG with 1 (grey), 2 (grey and alpha), 3 (RGB) or 4 (RGBA) channels from
// tightly packed rows, top row first. The image data is stored, not compressed: the game decodes
// every image at start-up, and a PNG of stored deflate blocks and unfiltered rows decodes at the
// speed of copying memory, where a compressed one spends most of the time in inflating. The
// files are larger (a few megabytes in all), but they are built, never committed.
// A file that cannot be written throws std::runtime_error.
void WriteStoredPng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& texels);

} // namespace AssetGen
