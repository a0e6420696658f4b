#include "GameSounds.h"

#include "Audio/WavFile.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const SoundFiles[] = {
    "assets/sounds/footstep.wav", "assets/sounds/jump.wav", "assets/sounds/land.wav",
    "assets/sounds/package.wav",  "assets/sounds/life_lost.wav", "assets/sounds/won.wav",
    "assets/sounds/lost.wav",     "assets/sounds/wind.wav", "assets/sounds/hum.wav",
};
static_assert(std::size(SoundFiles) == static_cast<size_t>(GameSound::Count));

// The mix: every file peaks at the same level; these gains set how loud each
// is against the others.
constexpr float FootstepGain = 0.3f;
constexpr float JumpGain = 0.5f;
constexpr float PackageGain = 0.8f;
constexpr float LifeLostGain = 0.8f;
constexpr float EndGain = 0.9f; // won and lost
// A landing sounds from this speed (metres per second) on, louder the harder it is.
constexpr float SoftestLanding = 2.5f;
constexpr float HardestLanding = 20.0f;
// The wind: faint at the foot of the tower, strong and higher at its top.
constexpr float TowerHeight = 70.0f;
constexpr float WindGainLow = 0.06f;
constexpr float WindGainHigh = 0.4f;
constexpr float WindPitchLow = 0.85f;
constexpr float WindPitchHigh = 1.15f;
// The hums: soft, heard from nearby only.
constexpr float HumGain = 0.5f;
constexpr float HumNear = 1.5f;
constexpr float HumFar = 15.0f;

} // namespace

GameSounds::GameSounds(Vantor::AudioDevice& device, float volume, bool mute) : Device(device)
{
    for (size_t i = 0; i < Sounds.size(); ++i) {
        if (const auto data = Vantor::LoadWav(SoundFiles[i]))
            Sounds[i] = Device.AddSound(*data);
    }
    Device.SetVolume(mute ? 0.0f : volume);

    Vantor::PlayOptions wind;
    wind.Loop = true;
    wind.Gain = WindGainLow;
    wind.Pitch = WindPitchLow;
    Wind = Device.Play(GetSoundId(GameSound::Wind), wind);
}

GameSounds::~GameSounds()
{
    Device.Stop(Wind);
    for (const Vantor::VoiceId hum : Hums)
        Device.Stop(hum);
}

void GameSounds::Start(GameSound sound, const Vantor::PlayOptions& options)
{
    Device.Play(GetSoundId(sound), options);
}

void GameSounds::Play(const GameEvents& events)
{
    for (const GameEvent& event : events) {
        Vantor::PlayOptions options;
        switch (event.Type) {
        case GameEventType::Footstep:
            // Left and right feet a little apart in pitch, so a walk does not drone.
            options.Gain = FootstepGain;
            options.Pitch = LeftFoot ? 0.94f : 1.06f;
            LeftFoot = !LeftFoot;
            Start(GameSound::Footstep, options);
            break;
        case GameEventType::Jumped:
            options.Gain = JumpGain;
            Start(GameSound::Jump, options);
            break;
        case GameEventType::Landed: {
            if (event.Speed < SoftestLanding)
                break;
            const float hardness = std::min(event.Speed / HardestLanding, 1.0f);
            options.Gain = 0.25f + 0.75f * hardness;
            options.Pitch = 1.1f - 0.25f * hardness;
            Start(GameSound::Land, options);
            break;
        }
        case GameEventType::PackageCollected:
            options.Gain = PackageGain;
            Start(GameSound::Package, options);
            break;
        case GameEventType::LifeLost:
            options.Gain = LifeLostGain;
            Start(GameSound::LifeLost, options);
            break;
        case GameEventType::Won:
            options.Gain = EndGain;
            Start(GameSound::Won, options);
            break;
        case GameEventType::Lost:
            options.Gain = EndGain;
            Start(GameSound::Lost, options);
            break;
        }
    }
}

void GameSounds::Update(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& up, float robotHeight,
                        const std::array<glm::vec3, 4>& markers, const std::array<bool, 4>& collected)
{
    Device.SetListener(eye, forward, up);

    const float height = std::clamp(robotHeight / TowerHeight, 0.0f, 1.0f);
    Device.SetGain(Wind, WindGainLow + (WindGainHigh - WindGainLow) * height);
    Device.SetPitch(Wind, WindPitchLow + (WindPitchHigh - WindPitchLow) * height);

    // A package hums until it is collected, and again when a new game puts it back.
    for (size_t i = 0; i < Hums.size(); ++i) {
        if (collected[i] && Humming[i]) {
            Device.Stop(Hums[i]);
            Humming[i] = false;
        } else if (!collected[i] && !Humming[i]) {
            Vantor::PlayOptions hum;
            hum.Loop = true;
            hum.Gain = HumGain;
            hum.Positional = true;
            hum.Position = markers[i];
            hum.NearDistance = HumNear;
            hum.FarDistance = HumFar;
            Hums[i] = Device.Play(GetSoundId(GameSound::Hum), hum);
            Humming[i] = true;
        }
    }
}
