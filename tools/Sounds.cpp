#include "Sounds.h"

#include "Noise.h"
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace AssetGen {

namespace {

constexpr float Pi = 3.14159265f;
constexpr float Rate = static_cast<float>(SoundRate);

std::vector<float> Silence(float seconds)
{
    return std::vector<float>(static_cast<size_t>(seconds * Rate), 0.0f);
}

float TimeOf(size_t i)
{
    return static_cast<float>(i) / Rate;
}

// White noise in -1 to 1, the same for the same seed.
float Noise(size_t i, uint32_t seed)
{
    return Hash(static_cast<int>(i), 0, seed) * 2.0f - 1.0f;
}

// A quick rise over `attack` seconds, then an exponential fall with time constant `decay`.
float Envelope(float t, float attack, float decay)
{
    if (t < 0.0f)
        return 0.0f;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A one-pole low-pass filter.
class LowPass {
public:
    explicit LowPass(float cutoff) { SetCutoff(cutoff); }
    void SetCutoff(float cutoff) { Amount = 1.0f - std::exp(-2.0f * Pi * cutoff / Rate); }
    float operator()(float x) { return Value += Amount * (x - Value); }

private:
    float Amount = 0.0f;
    float Value = 0.0f;
};

// A sine whose frequency may change from sample to sample without clicks.
class Oscillator {
public:
    float operator()(float frequency)
    {
        const float value = std::sin(Phase);
        Phase = std::fmod(Phase + 2.0f * Pi * frequency / Rate, 2.0f * Pi);
        return value;
    }

private:
    float Phase = 0.0f;
};

// A frequency that glides exponentially from `from` to `to` over `seconds`.
float Glide(float t, float from, float to, float seconds)
{
    return from * std::pow(to / from, std::clamp(t / seconds, 0.0f, 1.0f));
}

// Adds a note from `start` seconds: the partials (multiple of the pitch,
// strength) under one envelope.
struct Partial {
    float Multiple;
    float Strength;
};

void AddNote(std::vector<float>& out, float start, float frequency, float gain, float decay,
             std::initializer_list<Partial> partials)
{
    for (size_t i = static_cast<size_t>(start * Rate); i < out.size(); ++i) {
        const float t = TimeOf(i) - start;
        float tone = 0.0f;
        for (const Partial& partial : partials)
            tone += partial.Strength * std::sin(2.0f * Pi * frequency * partial.Multiple * t);
        out[i] += gain * Envelope(t, 0.005f, decay) * tone;
    }
}

// Scales to a peak of `peak`, so every file uses the same range and the game sets the mix.
std::vector<float> Normalised(std::vector<float> samples, float peak)
{
    float largest = 0.0f;
    for (const float sample : samples)
        largest = std::max(largest, std::fabs(sample));
    if (largest > 0.0f) {
        for (float& sample : samples)
            sample *= peak / largest;
    }
    return samples;
}

// A one-shot ready to play: its last 20 ms fade to silence, so it never ends
// with a click, and it peaks at 0.8.
std::vector<float> OneShot(std::vector<float> samples)
{
    const size_t fade = std::min(samples.size(), static_cast<size_t>(0.02f * Rate));
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return Normalised(std::move(samples), 0.8f);
}

// Makes a loop out of `loopSeconds` of a sound that runs on past it: the
// part past the end fades into the beginning, so the last sample leads into
// the first. Anything periodic in the sound should repeat a whole number of
// times per loop.
std::vector<float> Looped(const std::vector<float>& longer, float loopSeconds)
{
    const auto length = static_cast<size_t>(loopSeconds * Rate);
    const size_t fade = longer.size() - length;
    std::vector<float> loop(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(length));
    for (size_t i = 0; i < fade; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade) * 0.5f * Pi;
        loop[i] = loop[i] * std::sin(x) + longer[length + i] * std::cos(x);
    }
    return loop;
}

// A metal foot set down: a dull thud, a scuff of noise and a faint ring.
std::vector<float> Footstep()
{
    std::vector<float> out = Silence(0.14f);
    LowPass scuff(1800.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        out[i] = 0.6f * Envelope(t, 0.002f, 0.03f) * scuff(Noise(i, 11)) +
                 0.7f * Envelope(t, 0.002f, 0.04f) * std::sin(2.0f * Pi * 95.0f * t) +
                 0.15f * Envelope(t, 0.001f, 0.02f) * std::sin(2.0f * Pi * 1250.0f * t);
    }
    return OneShot(std::move(out));
}

// A servo's rising whirr with a puff of air.
std::vector<float> Jump()
{
    std::vector<float> out = Silence(0.32f);
    Oscillator whirr;
    LowPass air(3000.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float noise = Noise(i, 23);
        out[i] = 0.5f * Envelope(t, 0.01f, 0.12f) * whirr(Glide(t, 220.0f, 620.0f, 0.25f)) +
                 0.25f * Envelope(t, 0.02f, 0.08f) * (noise - air(noise));
    }
    return OneShot(std::move(out));
}

// A heavy thump that drops in pitch, a burst of grit and a clank.
std::vector<float> Land()
{
    std::vector<float> out = Silence(0.4f);
    Oscillator thump;
    LowPass grit(900.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        out[i] = 0.9f * Envelope(t, 0.003f, 0.12f) * thump(Glide(t, 120.0f, 45.0f, 0.2f)) +
                 0.5f * Envelope(t, 0.001f, 0.05f) * grit(Noise(i, 37)) +
                 0.15f * Envelope(t, 0.001f, 0.06f) * std::sin(2.0f * Pi * 700.0f * t);
    }
    return OneShot(std::move(out));
}

// Two bell notes a fifth apart.
std::vector<float> Package()
{
    std::vector<float> out = Silence(0.7f);
    const std::initializer_list<Partial> bell = {{1.0f, 1.0f}, {2.76f, 0.3f}, {5.4f, 0.1f}};
    AddNote(out, 0.0f, 880.0f, 0.45f, 0.25f, bell);
    AddNote(out, 0.09f, 1318.5f, 0.45f, 0.25f, bell);
    return OneShot(std::move(out));
}

// Three reedy notes falling: C, A, F.
std::vector<float> LifeLost()
{
    std::vector<float> out = Silence(1.1f);
    const std::initializer_list<Partial> reed = {{1.0f, 1.0f}, {3.0f, 0.33f}, {5.0f, 0.2f}};
    AddNote(out, 0.0f, 523.25f, 0.35f, 0.18f, reed);
    AddNote(out, 0.2f, 440.0f, 0.35f, 0.18f, reed);
    AddNote(out, 0.4f, 349.23f, 0.35f, 0.3f, reed);
    return OneShot(std::move(out));
}

// A rising fanfare, C E G and a long high C.
std::vector<float> Won()
{
    std::vector<float> out = Silence(1.8f);
    const std::initializer_list<Partial> brass = {{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.25f}, {4.0f, 0.12f}};
    AddNote(out, 0.0f, 523.25f, 0.3f, 0.2f, brass);
    AddNote(out, 0.15f, 659.25f, 0.3f, 0.2f, brass);
    AddNote(out, 0.3f, 783.99f, 0.3f, 0.2f, brass);
    AddNote(out, 0.45f, 1046.5f, 0.4f, 0.6f, brass);
    return OneShot(std::move(out));
}

// A slow fall in minor, G E-flat C, down to a low C that sags.
std::vector<float> Lost()
{
    std::vector<float> out = Silence(1.9f);
    const std::initializer_list<Partial> reed = {{1.0f, 1.0f}, {3.0f, 0.33f}, {5.0f, 0.2f}};
    AddNote(out, 0.0f, 392.0f, 0.3f, 0.35f, reed);
    AddNote(out, 0.3f, 311.13f, 0.3f, 0.35f, reed);
    AddNote(out, 0.6f, 261.63f, 0.3f, 0.35f, reed);
    Oscillator low;
    for (size_t i = static_cast<size_t>(0.9f * Rate); i < out.size(); ++i) {
        const float t = TimeOf(i) - 0.9f;
        out[i] += 0.45f * Envelope(t, 0.01f, 0.8f) * low(Glide(t, 130.81f, 116.54f, 1.0f));
    }
    return OneShot(std::move(out));
}

// Wind: noise through a low-pass whose cutoff and loudness swell and ebb a
// whole number of times per loop.
std::vector<float> Wind()
{
    constexpr float LoopSeconds = 4.0f;
    std::vector<float> out = Silence(LoopSeconds + 0.5f);
    LowPass first(400.0f);
    LowPass second(400.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float phase = 2.0f * Pi * TimeOf(i) / LoopSeconds;
        const float gust = 0.5f + 0.3f * std::sin(phase) + 0.2f * std::sin(3.0f * phase + 1.0f);
        first.SetCutoff(250.0f + 500.0f * gust);
        second.SetCutoff(250.0f + 500.0f * gust);
        out[i] = (0.4f + 0.6f * gust) * second(first(Noise(i, 53)));
    }
    return Normalised(Looped(out, LoopSeconds), 0.6f);
}

// The packages' hum: a low chord with a slow tremolo and a faint shimmer, all
// of whole cycles per loop.
std::vector<float> Hum()
{
    constexpr float LoopSeconds = 2.0f;
    std::vector<float> out = Silence(LoopSeconds);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float tremolo = 0.8f + 0.2f * std::sin(2.0f * Pi * 2.0f * t);
        const float chord = std::sin(2.0f * Pi * 110.0f * t) + 0.5f * std::sin(2.0f * Pi * 220.0f * t) +
                            0.25f * std::sin(2.0f * Pi * 330.0f * t) + 0.3f * std::sin(2.0f * Pi * 55.0f * t);
        const float shimmer = 0.08f * (0.5f + 0.5f * std::sin(2.0f * Pi * 4.0f * t)) * std::sin(2.0f * Pi * 880.0f * t);
        out[i] = tremolo * chord + shimmer;
    }
    return Normalised(out, 0.6f);
}

} // namespace

const std::vector<Sound>& GameSounds()
{
    static const std::vector<Sound> sounds = {
        {"footstep", Footstep}, {"jump", Jump}, {"land", Land},   {"package", Package}, {"life_lost", LifeLost},
        {"won", Won},           {"lost", Lost}, {"wind", Wind},   {"hum", Hum},
    };
    return sounds;
}

void WriteSounds(const std::string& directory)
{
    for (const Sound& sound : GameSounds()) {
        const std::string path = directory + "/" + sound.Name + ".wav";
        if (!WriteWav(path, sound.Make(), SoundRate))
            throw std::runtime_error("cannot write " + path);
    }
}

} // namespace AssetGen
