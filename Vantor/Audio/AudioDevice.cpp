/*
 * Picks the sound output, falling back to the silent device, and counts start requests for nonzero
 * sounds in the base class before the device's own StartVoice sees them.
 */
#include "Audio/AudioDevice.h"

#include "Audio/OpenALDevice.h"
#include "Audio/SilentAudioDevice.h"
#include "Audio/WavFile.h"
#include "Core/Log.h"

namespace Vantor {

std::unique_ptr<AudioDevice> AudioDevice::Open()
{
    if (auto device = OpenALDevice::Open())
        return device;
    Log::GetCoreLogger()->warn("No sound output could be opened; the game runs silent");
    return std::make_unique<SilentAudioDevice>();
}

VoiceId AudioDevice::Play(SoundId sound, const PlayOptions& options)
{
    if (sound == 0)
        return 0;
    // Counted first, so a request that gets no voice still counts.
    ++StartCounts[sound];
    return StartVoice(sound, options);
}

int AudioDevice::GetStartCount(SoundId sound) const
{
    const auto found = StartCounts.find(sound);
    return found == StartCounts.end() ? 0 : found->second;
}

SoundId SilentAudioDevice::AddSound(const SoundData& sound)
{
    return sound.Samples.empty() ? 0 : ++SoundCount;
}

} // namespace Vantor
