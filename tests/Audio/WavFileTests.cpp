/*
 * Checks the WAVE loader on files written by the asset generator, on files put together byte by
 * byte, and on damaged ones. Small builders assemble the chunks: the format and data chunks are
 * made first, then wrapped in a RIFF header, and the result goes into a temporary file that the
 * loader reads. The good files must give back their exact rate, channels and samples. The damaged
 * ones and a missing one must give an empty result and exactly one line on standard output.
 */
#include "StdoutCapture.h"
#include "TempDir.h"
#include "Wave.h"

#include "Audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Vantor::LoadWav;

namespace {

// Little-endian bytes of a WAVE file, built field by field.
struct Bytes {
    std::string Data;

    Bytes& Text(const char* text)
    {
        Data += text;
        return *this;
    }
    Bytes& U16(uint32_t value)
    {
        Data += static_cast<char>(value & 0xFF);
        Data += static_cast<char>((value >> 8) & 0xFF);
        return *this;
    }
    // The low half goes first: 0x00100000 becomes U16(0) then U16(0x10), the bytes 00 00 10 00.
    Bytes& U32(uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
};

// A format chunk: tag, channels, rate, bits per sample.
Bytes Format(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits)
{
    Bytes b;
    // For mono at 22050 and 16 bits the byte rate is 44100 and the frame size that follows is 2.
    b.Text("fmt ").U32(16).U16(tag).U16(channels).U32(rate).U32(rate * channels * bits / 8);
    return b.U16(channels * bits / 8).U16(bits);
}

// The RIFF size counts the four letters WAVE and the chunks, but not the eight bytes before them.
std::string Riff(const std::string& chunks)
{
    Bytes b;
    b.Text("RIFF").U32(static_cast<uint32_t>(4 + chunks.size())).Text("WAVE");
    return b.Data + chunks;
}

// The declared size is given apart from the bytes, so that a case can promise more data than it
// holds.
std::string Data(uint32_t size, const std::string& bytes)
{
    Bytes b;
    b.Text("data").U32(size);
    return b.Data + bytes;
}

TEST(WavFile, ReadsWhatTheGeneratorWrites)
{
    const TempDir directory;
    const std::string path = (directory.Path() / "tone.wav").string();
    // 0.5 times 32767 is 16383.5 and must come back as 16384, with -0.5 as its mirror, so halves
    // are rounded away from zero.
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    ASSERT_TRUE(AssetGen::WriteWav(path, samples, 22050));

    const auto sound = LoadWav(path);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->SampleRate, 22050);
    EXPECT_EQ(sound->Channels, 1);
    // Full scale is 32767; beyond it the writer clips.
    EXPECT_EQ(sound->Samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767}));
}

// Stereo in the extensible format, as OpenAL Soft writes it, after an unknown chunk of odd length.
TEST(WavFile, ReadsExtensibleStereoAndSkipsOtherChunks)
{
    Bytes format;
    // The chunk's 40 bytes are the 16 of the plain format, 2 for the extension's size and the 22
    // of the extension itself. That holds the valid bits, the channel mask and a 16-byte subformat
    // whose first two bytes are the PCM tag, 1.
    format.Text("fmt ").U32(40).U16(0xFFFE).U16(2).U32(44100).U32(44100 * 4).U16(4).U16(16);
    format.U16(22).U16(16).U32(3).U16(1).U16(0).U32(0x00100000).U32(0xAA000080).U32(0x719B3800);
    const std::string pcm = Bytes().U16(1).U16(0xFFFF).U16(2).U16(0xFFFE).Data;

    const TempDir directory;
    // The length 12 is passed because the text holds null bytes, which would otherwise end it
    // early. The chunk declares 3 bytes and a padding byte follows them; a reader that did not
    // skip it would look for the data chunk one byte off.
    const auto sound = LoadWav(directory.WriteText("stereo.wav", Riff(format.Data + std::string("LIST\3\0\0\0abc\0", 12) +
                                                                         Data(8, pcm))));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Channels, 2);
    EXPECT_EQ(sound->SampleRate, 44100);
    EXPECT_EQ(sound->Samples, (std::vector<int16_t>{1, -1, 2, -2}));
    // Four samples in two channels are two frames, and the length counts frames.
    EXPECT_DOUBLE_EQ(sound->GetSeconds(), 2.0 / 44100.0);
}

// The rate is handed to the sound device as an int: the largest one is read as it stands.
TEST(WavFile, ReadsTheLargestRateTheDeviceTakes)
{
    const TempDir directory;
    const auto sound = LoadWav(directory.WriteText("fast.wav", Riff(Format(1, 1, 0x7FFFFFFFu, 16).Data +
                                                                    Data(8, Bytes().U16(1).U16(2).U16(3).U16(4).Data))));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->SampleRate, 0x7FFFFFFF);
    EXPECT_EQ(sound->Samples.size(), 4u);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct DamagedCase {
    const char* Name;
    std::string Content;
};

// GoogleTest finds this by its name and argument type and prints the case with it instead of the
// struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DamagedWav : public ::testing::TestWithParam<DamagedCase> {};

// Every file the engine cannot play gives nothing and one line naming it.
TEST_P(DamagedWav, GivesNothingAndOneLineNamingTheFile)
{
    const TempDir directory;
    const std::string path = directory.WriteText("damaged.wav", GetParam().Content);

    StdoutCapture capture;
    EXPECT_FALSE(LoadWav(path));
    // The whole output is compared, so a second line or an extra warning fails the case too.
    EXPECT_EQ(capture.Finish(), "Sound failed to load at path: " + path + "\n");
}

const std::string FourSamples = Bytes().U16(1).U16(2).U16(3).U16(4).Data;

// Each case is meant to differ from a playable file in one respect. DataCutShort declares 800
// bytes and holds 8; FormatCutShort declares 16 and holds 4. SixChannels carries 12 bytes, one
// whole frame of six samples, so that only the channel count is at issue. HalfAStereoFrame carries
// 6 bytes, one and a half frames of 4.
INSTANTIATE_TEST_SUITE_P(Files, DamagedWav,
    ::testing::Values(
        DamagedCase{"Empty", ""},
        DamagedCase{"NotRiff", "RIFX" + Riff(Format(1, 1, 22050, 16).Data + Data(8, FourSamples)).substr(4)},
        DamagedCase{"NotWave", Bytes().Text("RIFF").U32(4).Text("AVI ").Data},
        DamagedCase{"DataCutShort", Riff(Format(1, 1, 22050, 16).Data + Data(800, FourSamples))},
        DamagedCase{"FormatCutShort", Riff(Bytes().Text("fmt ").U32(16).U16(1).U16(1).Data)},
        DamagedCase{"NoData", Riff(Format(1, 1, 22050, 16).Data)},
        DamagedCase{"DataBeforeFormat", Riff(Data(8, FourSamples) + Format(1, 1, 22050, 16).Data)},
        DamagedCase{"EightBit", Riff(Format(1, 1, 22050, 8).Data + Data(8, FourSamples))},
        DamagedCase{"Float", Riff(Format(3, 1, 22050, 32).Data + Data(8, FourSamples))},
        DamagedCase{"SixChannels", Riff(Format(1, 6, 22050, 16).Data + Data(12, FourSamples + FourSamples.substr(4)))},
        DamagedCase{"ZeroRate", Riff(Format(1, 1, 0, 16).Data + Data(8, FourSamples))},
        DamagedCase{"RateBeyondAnInt", Riff(Format(1, 1, 0x80000000u, 16).Data + Data(8, FourSamples))},
        DamagedCase{"HighestRate", Riff(Format(1, 2, 0xFFFFFFFFu, 16).Data + Data(8, FourSamples))},
        DamagedCase{"NoSamples", Riff(Format(1, 1, 22050, 16).Data + Data(0, ""))},
        DamagedCase{"HalfAStereoFrame", Riff(Format(1, 2, 22050, 16).Data + Data(6, FourSamples.substr(0, 6)))}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.Name; });

TEST(WavFile, AMissingFileGivesNothingAndOneLine)
{
    StdoutCapture capture;
    EXPECT_FALSE(LoadWav("/nonexistent/sound.wav"));
    EXPECT_EQ(capture.Finish(), "Sound failed to load at path: /nonexistent/sound.wav\n");
}

} // namespace
