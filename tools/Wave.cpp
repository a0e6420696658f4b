/*
 * Writes a 44-byte WAVE header and then the samples, with every number low byte first whatever the
 * machine's own byte order.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace AssetGen {

namespace {

void PutU16(std::ofstream& out, uint32_t value)
{
    const char bytes[] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    out.write(bytes, 2);
}

void PutU32(std::ofstream& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

} // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate)
{
    std::ofstream out(path, std::ios::binary);
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    const auto rate = static_cast<uint32_t>(sampleRate);

    out.write("RIFF", 4);
    // Counts all that follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    PutU32(out, 36 + dataSize);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutU32(out, 16);       // size of the format chunk
    PutU16(out, 1);        // PCM
    PutU16(out, 1);        // mono
    PutU32(out, rate);
    PutU32(out, rate * 2); // bytes per second
    PutU16(out, 2);        // bytes per frame
    PutU16(out, 16);       // bits per sample
    out.write("data", 4);
    PutU32(out, dataSize);
    for (const float sample : samples) {
        // Clamping before scaling keeps the result within int16_t, so 1.5 becomes 32767 and -1
        // becomes -32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutU16(out, static_cast<uint16_t>(value));
    }
    return static_cast<bool>(out);
}

} // namespace AssetGen
