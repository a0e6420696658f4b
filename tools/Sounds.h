#pragma once

#include <string>
#include <vector>

namespace AssetGen {

// Every sound is mono at this rate.
constexpr int SoundRate = 22050;

// One of the game's sounds, made from oscillators, filtered noise and
// envelopes; the same code always gives the same samples.
struct Sound {
    const char* Name;                  // file name without .wav
    std::vector<float> (*Make)();      // samples in -1 to 1
};

// The game's sounds: footstep, jump, land, package, life_lost, won, lost and
// the two loops, wind and hum, whose last sample runs on into their first.
const std::vector<Sound>& GameSounds();

// Writes every sound as <directory>/<name>.wav.
void WriteSounds(const std::string& directory);

} // namespace AssetGen
