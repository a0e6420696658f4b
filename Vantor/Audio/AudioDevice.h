#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Vantor {

struct SoundData;

using SoundId = uint32_t; // 0 names no sound
using VoiceId = uint32_t; // 0 names no voice

// How one sound is played.
struct PlayOptions {
    float Gain = 1.0f;  // 0 to 1, before the device's volume
    float Pitch = 1.0f; // playback speed: 2 is an octave up and twice as fast
    bool Loop = false;  // plays on until stopped
    // Heard from Position in the world, panned and fading with distance from
    // the listener: full within NearDistance, silent beyond FarDistance.
    // Otherwise heard as it is, from the listener's own place.
    bool Positional = false;
    glm::vec3 Position{0.0f};
    float NearDistance = 1.0f;
    float FarDistance = 30.0f;
};

// Plays sounds for the application. Open gives the system's sound output, or,
// when there is none, a silent device that takes every call and plays nothing,
// so a game runs the same either way. Sounds added to a device live as long as
// it does; voices are the sounds playing, each with its own gain and place.
class AudioDevice {
public:
    // The system's default sound output; without one, one warning on the core
    // logger and a silent device.
    static std::unique_ptr<AudioDevice> Open();

    virtual ~AudioDevice() = default;

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True for the device that plays into nothing.
    virtual bool IsSilent() const = 0;

    // Makes a sound playable. Sound data without samples gives 0.
    virtual SoundId AddSound(const SoundData& sound) = 0;

    // Starts a sound and returns its voice, or 0 when nothing can play it (an
    // unknown sound, or a silent device). One-shot voices end by themselves;
    // when all voices are busy the oldest one-shot makes way.
    VoiceId Play(SoundId sound, const PlayOptions& options = {});
    // Ends a voice at once. A voice that has ended, or 0, is ignored by this
    // and every other voice operation.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetPosition(VoiceId voice, const glm::vec3& position) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // Where positional sounds are heard from: the listener's place and facing.
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
    // The loudness of everything, 0 (silence) to 1; values outside are clamped.
    virtual void SetVolume(float volume) = 0;
    // Holds every voice where it is, or lets the held ones go on.
    virtual void SetPaused(bool paused) = 0;

    // How many times `sound` has been asked to play on this device.
    int GetStartCount(SoundId sound) const;

protected:
    AudioDevice() = default;

    virtual VoiceId StartVoice(SoundId sound, const PlayOptions& options) = 0;

private:
    std::unordered_map<SoundId, int> StartCounts;
};

} // namespace Vantor
