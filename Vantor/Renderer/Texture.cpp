#include "Renderer/Texture.h"

#include "Renderer/LoadError.h"

#include <fmt/format.h>
#include <glad/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace Vantor {

static GLenum FormatOf(int channels)
{
    switch (channels) {
    case 1: return GL_RED;
    case 2: return GL_RG;
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

// Halves and rounds down but never below 1, the rule GL has for mip sizes: 5, 2, 1.
static int NextLevelSize(int size)
{
    return std::max(1, size / 2);
}

// Each factor is widened before multiplying, so a large image does not overflow int.
static size_t LevelBytes(int width, int height, int channels)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
}

// Writes the level below `source` (width x height) into `target`: each texel the rounded mean of
// the 2 x 2 block above it, or of the 1 x 2 or 2 x 1 block once a side is down to one texel.
static void Downsample(const uint8_t* source, int width, int height, int channels, uint8_t* target)
{
    const int targetWidth = NextLevelSize(width);
    const int targetHeight = NextLevelSize(height);
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    // With a side of one texel the step is 0, so the same texel is read twice and the sum still
    // has four terms.
    const int dx = width > 1 ? channels : 0;
    const size_t dy = height > 1 ? rowBytes : 0;
    for (int y = 0; y < targetHeight; ++y) {
        const uint8_t* row = source + static_cast<size_t>(2 * y) * (height > 1 ? rowBytes : 0);
        for (int x = 0; x < targetWidth; ++x) {
            // Texel x covers source columns 2x and 2x + 1. For a width of 5 the two results use
            // columns 0 to 3, so reads stay inside the row.
            const uint8_t* texel = row + static_cast<size_t>(x) * 2 * dx;
            for (int c = 0; c < channels; ++c) {
                // Adding 2 before dividing by 4 rounds to nearest. In a 1 x 2 block of 10 and 13
                // the sum is 46, and 48 / 4 gives 12.
                const int sum = texel[c] + texel[c + dx] + texel[c + dy] + texel[c + dx + dy];
                *target++ = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
}

// Why a file's bytes are not given to the decoder, or nothing. The game's images are PNGs. The
// decoder reads other formats too, and its readers of some take a damaged header badly (a PNM header
// with no sizes in it decodes to an image of 0 x 0 pixels, a long number in one overflows an int),
// so only a PNG reaches it; and only one whose chunks all end within the file, because the decoder
// sets aside the whole length a chunk claims before it reads the chunk (2 GiB for a damaged one).
// Bytes too few to tell are left to the decoder, which fails.
static std::optional<std::string> RefusalOf(const std::string& bytes)
{
    static constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
    if (std::string_view(bytes).substr(0, Signature.size()) != Signature.substr(0, bytes.size()))
        return "not a PNG image";
    // Each chunk: its length (4 bytes, the most significant first), its type (4), its data and a
    // check sum (4).
    for (size_t at = Signature.size(); at + 8 <= bytes.size();) {
        uint32_t length = 0;
        for (size_t i = at; i < at + 4; ++i)
            length = length << 8 | static_cast<uint8_t>(bytes[i]);
        if (bytes.size() - at < 12 + static_cast<size_t>(length))
            return "cut short: a chunk runs past the end of the file";
        at += 12 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

int MaxTextureSize()
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return maxSize;
}

TextureImage DecodeTexture(const char* path, int maxSize)
{
    TextureImage image;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    const std::string bytes = std::move(content).str();
    // A missing file, a directory, an empty one or one of over 2 GiB, more than the decoder takes:
    // nothing is decoded, and the caller names the file.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return image;
    if (std::optional<std::string> refusal = RefusalOf(bytes)) {
        image.Refusal = std::move(*refusal);
        return image;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // An image the driver cannot hold is refused without spending the memory to decode it. A
    // header that cannot be read is left to the decoder, which then fails.
    if (stbi_info_from_memory(data, size, &width, &height, &channels) && (width > maxSize || height > maxSize)) {
        image.Refusal =
            fmt::format("{} x {} pixels, larger than the {} the graphics driver allows", width, height, maxSize);
        return image;
    }
    const int texelBytes = channels == 3 ? 4 : 0; // 0: as the file has them
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, texelBytes), stbi_image_free);
    if (!pixels)
        return image;
    image.TexelBytes = texelBytes != 0 ? texelBytes : channels;

    size_t total = 0;
    for (int w = width, h = height;; w = NextLevelSize(w), h = NextLevelSize(h)) {
        total += LevelBytes(w, h, image.TexelBytes);
        if (w == 1 && h == 1)
            break;
    }
    image.Texels.resize(total);
    std::memcpy(image.Texels.data(), pixels.get(), LevelBytes(width, height, image.TexelBytes));
    uint8_t* level = image.Texels.data();
    for (int w = width, h = height; w > 1 || h > 1; w = NextLevelSize(w), h = NextLevelSize(h)) {
        uint8_t* next = level + LevelBytes(w, h, image.TexelBytes);
        Downsample(level, w, h, image.TexelBytes, next);
        level = next;
    }
    image.Width = width;
    image.Height = height;
    image.Channels = channels;
    return image;
}

uint32_t CreateTexture(const TextureImage& image, const char* shownName)
{
    GLuint texture = 0;
    // The name is generated before the check, so a failed load also returns a texture name, one
    // without an image.
    glGenTextures(1, &texture);
    if (!image.IsDecoded()) {
        const std::string reason = image.Refusal.empty() ? std::string() : FileTag({}, image.Refusal);
        PrintLoadError("Texture failed to load at path: " + std::string(shownName) + reason);
        return texture;
    }

    const GLenum internalFormat = FormatOf(image.Channels);
    const GLenum format = FormatOf(image.TexelBytes);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Decoded rows are tightly packed; with the default alignment of 4 a row of 1, 2 or 3
    // channel texels would be read past its end.
    GLint savedAlignment = 4;
    // The alignment is global GL state, so the caller's value is put back after the upload.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t* level = image.Texels.data();
    // Every level down to 1 x 1 has to be supplied, or the mipmapped filter set below would find
    // the texture incomplete.
    for (int i = 0, w = image.Width, h = image.Height;; ++i, w = NextLevelSize(w), h = NextLevelSize(h)) {
        glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE, level);
        level += LevelBytes(w, h, image.TexelBytes);
        if (w == 1 && h == 1)
            break;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

uint32_t LoadTexture(const char* path)
{
    return CreateTexture(DecodeTexture(path, MaxTextureSize()), path);
}

// Joins the two parts with a slash for reading, but an error message shows only fileName.
uint32_t TextureFromFile(const char* fileName, const std::string& directory)
{
    const std::string path = directory + '/' + fileName;
    return CreateTexture(DecodeTexture(path.c_str(), MaxTextureSize()), fileName);
}

} // namespace Vantor
