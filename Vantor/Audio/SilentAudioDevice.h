#pragma once

#include "Audio/AudioDevice.h"

namespace Vantor {

// The device of a machine without sound output: it keeps count of what it is
// asked to play and plays nothing.
class SilentAudioDevice final : public AudioDevice {
public:
    bool IsSilent() const override { return true; }
    SoundId AddSound(const SoundData& sound) override;
    void Stop(VoiceId) override {}
    void SetGain(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void SetPosition(VoiceId, const glm::vec3&) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void SetVolume(float) override {}
    void SetPaused(bool) override {}

protected:
    VoiceId StartVoice(SoundId, const PlayOptions&) override { return 0; }

private:
    SoundId SoundCount = 0;
};

} // namespace Vantor
