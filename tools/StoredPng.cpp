/*
 * Packs texels into a PNG without compressing them: StoredZlib puts a filter byte before each row
 * and wraps the rows in a zlib stream, which goes out as a single IDAT chunk between IHDR and
 * IEND. Two checksums are needed: Adler32 covers the unwrapped rows and ends the zlib stream,
 * while Crc32 covers each chunk around it. Append32 writes high byte first, as PNG and zlib
 * require, but the lengths of deflate blocks go low byte first.
 */
#include "StoredPng.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace AssetGen {
namespace {

void Append32(std::vector<uint8_t>& out, uint32_t value)
{
    out.insert(out.end(), {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                           static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// Both sums stay below 65521, so each fits its 16-bit half of the result. A single zero byte gives
// a = 1 and b = 1, hence 0x00010001.
uint32_t Adler32(const std::vector<uint8_t>& bytes)
{
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

uint32_t Crc32(const uint8_t* bytes, size_t count)
{
    // Built once, on the first call. Each entry is the result of eight single-bit steps, so the
    // loop below can take a whole byte at a time.
    static const std::array<uint32_t, 256> Table = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i)
        crc = Table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// A zlib stream of the rows, each after filter type 0 (none), in stored deflate blocks.
std::vector<uint8_t> StoredZlib(int width, int height, int channels, const std::vector<uint8_t>& texels)
{
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    std::vector<uint8_t> rows;
    // One extra byte per row holds the filter type: 4 x 2 RGBA texels make 2 * (16 + 1) = 34
    // bytes.
    rows.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), texels.begin() + static_cast<long>(y * rowBytes),
                    texels.begin() + static_cast<long>((y + 1) * rowBytes));
    }

    std::vector<uint8_t> out = {0x78, 0x01}; // deflate with a 32 KiB window, no dictionary
    constexpr size_t MaxBlock = 65535;
    size_t at = 0;
    // Runs at least once, so even empty rows get the final block that a deflate stream must end
    // with. 100000 bytes become a block of 65535 and a last one of 34465.
    do {
        const size_t length = std::min(MaxBlock, rows.size() - at);
        const bool last = at + length == rows.size();
        const auto stored = static_cast<uint16_t>(length);
        // The format repeats the length with its bits inverted, so that a decoder can detect a
        // damaged block header.
        const auto complement = static_cast<uint16_t>(~stored);
        out.insert(out.end(), {static_cast<uint8_t>(last ? 1 : 0), static_cast<uint8_t>(stored),
                               static_cast<uint8_t>(stored >> 8), static_cast<uint8_t>(complement),
                               static_cast<uint8_t>(complement >> 8)});
        out.insert(out.end(), rows.begin() + static_cast<long>(at), rows.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < rows.size());
    Append32(out, Adler32(rows));
    return out;
}

void WriteChunk(std::ofstream& file, const char* type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> chunk;
    // The length counts the data alone, without the type or the checksum.
    Append32(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    Append32(chunk, Crc32(chunk.data() + 4, chunk.size() - 4)); // over type and data
    file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

} // namespace

void WriteStoredPng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& texels)
{
    constexpr uint8_t ColourTypes[] = {0, 0, 4, 2, 6}; // by channel count
    // Must come before ColourTypes is indexed and before the file is opened, so a mismatch leaves
    // an existing file untouched.
    if (channels < 1 || channels > 4 || texels.size() != static_cast<size_t>(width) * height * channels)
        throw std::runtime_error("cannot write " + path + ": texels do not match its size");

    std::vector<uint8_t> header;
    Append32(header, static_cast<uint32_t>(width));
    Append32(header, static_cast<uint32_t>(height));
    // 8 bits per channel, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, ColourTypes[channels], 0, 0, 0});

    std::ofstream file(path, std::ios::binary);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);
    WriteChunk(file, "IHDR", header);
    WriteChunk(file, "IDAT", StoredZlib(width, height, channels, texels));
    WriteChunk(file, "IEND", {});
    // Stream errors persist, so this also catches a failed open.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace AssetGen
