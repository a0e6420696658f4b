// The game's sounds played through OpenAL Soft's file output: what reaches the mix at each volume,
// in a pause, and how loud the landings, the wind and the hums are against each other.
#include "GameSounds.h"
#include "TempDir.h"

#include "Audio/AudioDevice.h"
#include "Audio/WavFile.h"
#include "Core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

using Vantor::AudioDevice;

namespace {

// OpenAL Soft writes its mix into a WAVE file instead of a sound card: 16-bit mono, undithered
// so that silence is exactly zero. It reads its configuration once, when first used, so the
// output is set up once per process, before that.
const std::string& MixPath()
{
    static const TempDir directory;
    static const std::string path = [] {
        const std::string mix = (directory.Path() / "mix.wav").string();
        const std::string config = directory.WriteText(
            "alsoft.conf", "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\ndither = false\n"
                           "[wave]\nfile = " + mix + "\n");
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", config.c_str(), 1);
        return mix;
    }();
    return path;
}

struct Mix {
    int Frames = 0;
    float Peak = 0.0f; // of full scale
    float Rms = 0.0f;
};

using Scene = std::function<void(GameSounds&, AudioDevice&)>;

// Opens the sound output, starts the game's sounds at `volume` (muted or not), plays `scene`
// for half a second and returns what was written.
Mix Record(float volume, bool mute, const Scene& scene, bool paused = false)
{
    const std::string& path = MixPath();
    Vantor::Log::Init();
    std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    EXPECT_FALSE(device->IsSilent());
    device->SetPaused(paused);
    {
        GameSounds sounds(*device, volume, mute);
        scene(sounds, *device);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    device.reset(); // closes the file

    const auto written = Vantor::LoadWav(path);
    EXPECT_TRUE(written);
    Mix mix;
    if (!written)
        return mix;
    mix.Frames = static_cast<int>(written->Samples.size()) / written->Channels;
    double sum = 0.0;
    for (const int16_t sample : written->Samples) {
        const float value = static_cast<float>(sample) / 32768.0f;
        mix.Peak = std::max(mix.Peak, std::fabs(value));
        sum += value * value;
    }
    mix.Rms = written->Samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / written->Samples.size()));
    return mix;
}

void Jump(GameSounds& sounds, AudioDevice&)
{
    sounds.Play({{GameEventType::Jumped}});
}

// The robot at `height`, heard from `eye`, with only package 0 still waiting.
Scene At(float height, const glm::vec3& eye, bool packageWaiting)
{
    return [=](GameSounds& sounds, AudioDevice&) {
        const std::array<glm::vec3, 4> markers = {glm::vec3(0.0f), glm::vec3(50.0f), glm::vec3(50.0f), glm::vec3(50.0f)};
        sounds.Update(eye, glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f), height, markers,
                      {!packageWaiting, true, true, true});
    };
}

struct SilenceCase {
    const char* Name;
    float Volume;
    bool Mute;
    bool Paused;
    bool Silent;
};

void PrintTo(const SilenceCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SoundMixVolume : public ::testing::TestWithParam<SilenceCase> {};

// A jump over the wind: heard at full volume; nothing at all at volume 0, muted or paused.
TEST_P(SoundMixVolume, JumpAndWindAreHeardOnlyAtSomeVolumeUnmutedAndUnpaused)
{
    const SilenceCase& c = GetParam();
    const Mix mix = Record(c.Volume, c.Mute, Jump, c.Paused);
    EXPECT_GT(mix.Frames, 44100 / 10); // the output ran
    if (c.Silent)
        EXPECT_EQ(mix.Peak, 0.0f);
    else
        EXPECT_GT(mix.Rms, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundMixVolume,
    ::testing::Values(
        SilenceCase{"FullVolume", 1.0f, false, false, false},
        SilenceCase{"VolumeZero", 0.0f, false, false, true},
        SilenceCase{"Muted", 1.0f, true, false, true},
        SilenceCase{"Paused", 1.0f, false, true, true}),
    [](const ::testing::TestParamInfo<SilenceCase>& info) { return info.param.Name; });

TEST(SoundMix, AHarderLandingIsLouder)
{
    const auto landing = [](float speed) {
        return Record(1.0f, false, [speed](GameSounds& sounds, AudioDevice&) {
            sounds.Play({{.Type = GameEventType::Landed, .Speed = speed}});
        });
    };
    const Mix soft = landing(5.0f);
    const Mix hard = landing(18.0f);
    EXPECT_GT(hard.Rms, soft.Rms * 1.5f);
}

TEST(SoundMix, TheWindRisesWithTheRobotsHeight)
{
    const Mix low = Record(1.0f, false, At(0.0f, glm::vec3(0.0f, 0.0f, 40.0f), false));
    const Mix high = Record(1.0f, false, At(70.0f, glm::vec3(0.0f, 0.0f, 40.0f), false));
    EXPECT_GT(high.Rms, low.Rms * 3.0f);
}

TEST(SoundMix, AWaitingPackageHumsNearbyOnly)
{
    const Mix near = Record(1.0f, false, At(0.0f, glm::vec3(0.0f, 0.0f, 1.0f), true));
    const Mix far = Record(1.0f, false, At(0.0f, glm::vec3(0.0f, 0.0f, 40.0f), true));
    const Mix collected = Record(1.0f, false, At(0.0f, glm::vec3(0.0f, 0.0f, 1.0f), false));
    EXPECT_GT(near.Rms, far.Rms * 3.0f);
    EXPECT_NEAR(far.Rms, collected.Rms, collected.Rms * 0.3f); // only the wind is left in both
}

} // namespace
