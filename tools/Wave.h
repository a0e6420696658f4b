#pragma once

#include <string>
#include <vector>

namespace AssetGen {

// Writes mono sound (-1 to 1, clipped beyond) as a 16-bit PCM WAVE file.
// Returns false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

} // namespace AssetGen
