#pragma once

#include "Audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Vantor {

// Sound through OpenAL: one buffer per sound and a fixed pool of sources, the
// voices. Positional voices fade linearly between their near and far
// distances; the others play relative to the listener, at its place.
class OpenALDevice final : public AudioDevice {
public:
    // The system's default output device with a context made current; null
    // when either cannot be had.
    static std::unique_ptr<OpenALDevice> Open();
    // Takes over an open device whose context is current.
    OpenALDevice(ALCdevice* device, ALCcontext* context);
    ~OpenALDevice() override;

    bool IsSilent() const override { return false; }
    SoundId AddSound(const SoundData& sound) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPosition(VoiceId voice, const glm::vec3& position) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void SetVolume(float volume) override;
    void SetPaused(bool paused) override;

protected:
    VoiceId StartVoice(SoundId sound, const PlayOptions& options) override;

private:
    static constexpr size_t VoiceCount = 32;

    struct Voice {
        ALuint Source = 0;
        uint32_t Generation = 0; // told apart from the voices that used the source before
        uint64_t StartedAt = 0;  // order of starts, to find the oldest
        bool Looping = false;
        bool HeldByPause = false;
    };

    // The voice a handle names while that voice still plays its sound; null otherwise.
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // A source free to take a new sound: an idle one, or the oldest one-shot.
    Voice* Claim();
    bool IsBusy(const Voice& voice) const;

    ALCdevice* Device;
    ALCcontext* Context;
    std::vector<ALuint> Buffers; // sound n is Buffers[n - 1]
    std::vector<Voice> Voices;
    uint64_t Starts = 0;
    bool Paused = false;
};

} // namespace Vantor
