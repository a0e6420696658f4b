// The generated sounds as the build leaves them: well-formed, short, audible, click-free, and
// exactly what the generator's code makes.
#include "GameAssets.h"
#include "Sounds.h"

#include "Audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::string NameOf(const char* path)
{
    const std::string file = std::string(path).substr(std::string(path).rfind('/') + 1);
    return file.substr(0, file.size() - 4);
}

TEST(SoundAssets, AreShortMonoSixteenBitAndAudible)
{
    for (const auto& asset : GameAssets::Sounds) {
        SCOPED_TRACE(asset.Path);
        const auto sound = Vantor::LoadWav(asset.Path);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->Channels, 1);
        EXPECT_EQ(sound->SampleRate, AssetGen::SoundRate);
        EXPECT_GE(sound->GetSeconds(), 0.1);
        EXPECT_LE(sound->GetSeconds(), 4.0);

        double sum = 0.0;
        int peak = 0;
        int largestStep = 0;
        const std::vector<int16_t>& s = sound->Samples;
        for (size_t i = 0; i < s.size(); ++i) {
            sum += static_cast<double>(s[i]) * s[i];
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
            if (i > 0)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.05 * 32768.0); // clearly not silent
        EXPECT_LT(peak, 32767);                                                  // never clipped

        if (asset.Loops) {
            // Played over and over, the end leads into the start like any two neighbours.
            EXPECT_LE(std::abs(s.back() - s.front()), largestStep);
        } else {
            // A one-shot starts and ends in silence, so neither end clicks.
            EXPECT_LT(std::abs(s.front()), 330);
            EXPECT_LT(std::abs(s.back()), 330);
        }
    }
}

// Each file holds what the generator's code gives for it: nothing depends on anything else.
TEST(SoundAssets, AreWhatTheGeneratorMakes)
{
    ASSERT_EQ(AssetGen::GameSounds().size(), GameAssets::Sounds.size());
    for (const auto& asset : GameAssets::Sounds) {
        SCOPED_TRACE(asset.Path);
        const auto& sounds = AssetGen::GameSounds();
        const auto made = std::find_if(sounds.begin(), sounds.end(),
                                       [&](const AssetGen::Sound& s) { return NameOf(asset.Path) == s.Name; });
        ASSERT_NE(made, sounds.end());
        const std::vector<float> samples = made->Make();
        const auto sound = Vantor::LoadWav(asset.Path);
        ASSERT_TRUE(sound);
        ASSERT_EQ(sound->Samples.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(sound->Samples[i], static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f)))
                << i;
    }
}

} // namespace
