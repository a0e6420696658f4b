#pragma once

#include "GameEvents.h"

#include "Audio/AudioDevice.h"

#include <glm/glm.hpp>

#include <array>

// The sounds of the game, by what they are for.
enum class GameSound { Footstep, Jump, Land, Package, LifeLost, Won, Lost, Wind, Hum, Count };

// The game's sound: a one-shot for each thing a step reports, a wind that
// rises with the robot's height, and a hum at every package still waiting.
class GameSounds {
public:
    // Loads every sound from assets/sounds/ into `device` and sets its volume;
    // `mute` silences everything whatever the volume.
    GameSounds(Vantor::AudioDevice& device, float volume, bool mute);
    // Stops the loops.
    ~GameSounds();

    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // Starts the sound of each event of one step.
    void Play(const GameEvents& events);
    // Once per frame: hears the world from a camera at `eye` looking along
    // `forward`, blows the wind for the robot at `robotHeight`, and hums at
    // each package in `markers` that `collected` does not mark.
    void Update(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& up, float robotHeight,
                const std::array<glm::vec3, 4>& markers, const std::array<bool, 4>& collected);

    // The device's name for one of the sounds, 0 if it did not load.
    Vantor::SoundId GetSoundId(GameSound sound) const { return Sounds[static_cast<size_t>(sound)]; }

private:
    void Start(GameSound sound, const Vantor::PlayOptions& options);

    Vantor::AudioDevice& Device;
    std::array<Vantor::SoundId, static_cast<size_t>(GameSound::Count)> Sounds{};
    Vantor::VoiceId Wind = 0;
    std::array<Vantor::VoiceId, 4> Hums{};
    std::array<bool, 4> Humming{};
    bool LeftFoot = true;
};
