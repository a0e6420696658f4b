// WAVE files: a sound read is one the sound device can play.
#include "FuzzInput.h"

#include "Audio/WavFile.h"

#include <limits>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<Vantor::SoundData> sound = Vantor::LoadWav(WriteInputFile(data, size, "sound.wav"));
    if (!sound)
        return 0;
    FUZZ_CHECK(sound->SampleRate > 0, "a positive rate");
    FUZZ_CHECK(sound->Channels == 1 || sound->Channels == 2, "mono or stereo");
    FUZZ_CHECK(!sound->Samples.empty(), "some samples");
    // The channel count was checked first, so this cannot divide by zero.
    FUZZ_CHECK(sound->Samples.size() % sound->Channels == 0, "whole frames");
    // At two bytes a sample, a 100-byte input can yield at most 50 samples; more would mean
    // reading past the data.
    FUZZ_CHECK(sound->Samples.size() * 2 <= size, "no more samples than the file has bytes for");
    return 0;
}
