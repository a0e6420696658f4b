#include "Audio/WavFile.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>

namespace Vantor {

namespace {

constexpr uint16_t PcmFormat = 1;
constexpr uint16_t ExtensibleFormat = 0xFFFE;

// Reads little-endian fields out of a byte range, failing (and staying
// failed) on any read past its end.
class ByteReader {
public:
    ByteReader(const std::vector<char>& bytes, size_t begin, size_t end) : Bytes(bytes), At(begin), End(end) {}

    // A chunk's four-character name; empty past the end.
    std::string Name()
    {
        if (!Has(4))
            return {};
        return std::string(&Bytes[Take(4)], 4);
    }
    uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
    uint32_t U32() { return Little(4); }
    void Skip(size_t count)
    {
        if (Has(count))
            At += count;
    }

    bool Failed() const { return Bad; }
    size_t Position() const { return At; }
    size_t Left() const { return End - At; }

private:
    bool Has(size_t count)
    {
        Bad = Bad || count > End - At;
        return !Bad;
    }
    size_t Take(size_t count)
    {
        const size_t from = At;
        At += count;
        return from;
    }
    uint32_t Little(size_t count)
    {
        if (!Has(count))
            return 0;
        const size_t from = Take(count);
        uint32_t value = 0;
        for (size_t i = 0; i < count; ++i)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(Bytes[from + i])) << (8 * i);
        return value;
    }

    const std::vector<char>& Bytes;
    size_t At;
    size_t End;
    bool Bad = false;
};

struct Format {
    uint16_t Tag = 0;
    uint16_t Channels = 0;
    uint32_t SampleRate = 0;
    uint16_t BlockAlign = 0;
    uint16_t BitsPerSample = 0;
    uint16_t SubFormat = 0; // the first two bytes of an extensible format's GUID: its plain tag
};

bool ReadFormat(ByteReader chunk, Format& format)
{
    format.Tag = chunk.U16();
    format.Channels = chunk.U16();
    format.SampleRate = chunk.U32();
    chunk.U32(); // bytes per second, implied by the rest
    format.BlockAlign = chunk.U16();
    format.BitsPerSample = chunk.U16();
    if (format.Tag == ExtensibleFormat) {
        chunk.U16(); // size of the extension
        chunk.U16(); // valid bits per sample
        chunk.U32(); // speaker positions
        format.SubFormat = chunk.U16();
    }
    return !chunk.Failed();
}

// The sound device takes the rate as a positive int.
constexpr uint32_t MaxSampleRate = std::numeric_limits<int>::max();

bool IsPlayable(const Format& format)
{
    const bool pcm = format.Tag == PcmFormat || (format.Tag == ExtensibleFormat && format.SubFormat == PcmFormat);
    return pcm && (format.Channels == 1 || format.Channels == 2) && format.BitsPerSample == 16 &&
           format.BlockAlign == format.Channels * 2 && format.SampleRate > 0 && format.SampleRate <= MaxSampleRate;
}

std::optional<SoundData> Decode(const std::vector<char>& bytes)
{
    ByteReader file(bytes, 0, bytes.size());
    if (file.Name() != "RIFF")
        return std::nullopt;
    file.U32(); // the writer's idea of the file size; the chunks below are what counts
    if (file.Name() != "WAVE")
        return std::nullopt;

    std::optional<Format> format;
    while (file.Left() >= 8) {
        const std::string name = file.Name();
        const uint32_t size = file.U32();
        if (size > file.Left())
            return std::nullopt; // cut short
        const ByteReader chunk(bytes, file.Position(), file.Position() + size);

        if (name == "fmt ") {
            Format read;
            if (!ReadFormat(chunk, read) || !IsPlayable(read))
                return std::nullopt;
            format = read;
        } else if (name == "data") {
            // A sound of no samples is one the device refuses to play.
            if (!format || size == 0 || size % format->BlockAlign != 0)
                return std::nullopt;
            SoundData sound;
            sound.SampleRate = static_cast<int>(format->SampleRate);
            sound.Channels = format->Channels;
            sound.Samples.resize(size / 2);
            ByteReader samples = chunk;
            for (int16_t& sample : sound.Samples)
                sample = static_cast<int16_t>(samples.U16());
            return sound;
        }
        // Chunks are padded to an even length; the last one's pad byte may be missing.
        file.Skip(std::min<size_t>(size + (size & 1u), file.Left()));
    }
    return std::nullopt;
}

} // namespace

std::optional<SoundData> LoadWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::optional<SoundData> sound;
    if (file)
        sound = Decode(std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    if (!sound)
        std::cout << "Sound failed to load at path: " << path << std::endl;
    return sound;
}

} // namespace Vantor
