#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vantor {

// Sound as 16-bit PCM samples, interleaved when there is more than one channel.
struct SoundData {
    int SampleRate = 0; // frames per second
    int Channels = 0;   // 1 mono, 2 stereo
    std::vector<int16_t> Samples;

    double GetSeconds() const
    {
        return SampleRate > 0 && Channels > 0 ? static_cast<double>(Samples.size()) / Channels / SampleRate : 0.0;
    }
};

// Reads a RIFF WAVE file of 16-bit PCM, mono or stereo (plain or in the
// extensible format). A file that is missing, cut short, of another kind or
// one the sound device cannot play (a rate of 0 or beyond an int's range, no
// samples) gives nothing, after the line "Sound failed to load at path: " and
// the path on standard output.
std::optional<SoundData> LoadWav(const std::string& path);

} // namespace Vantor
