#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vantor {

// An image file decoded into 8-bit texels, with its whole mip chain: what a texture is made of
// before GL sees it. Making one needs no OpenGL context, so images can be decoded on any thread
// while the context is busy elsewhere.
struct TextureImage {
    int Width = 0; // of level 0
    int Height = 0;
    int Channels = 0; // the file's, 1 to 4, which choose the texture's format; 0 when not decoded
    // Bytes per texel in Texels: the channels, except that RGB is kept as RGBA (alpha 255),
    // which GL takes into an RGB texture several times faster than packed RGB.
    int TexelBytes = 0;
    // Every level from 0 down to 1 x 1, one after the other, rows tightly packed.
    std::vector<uint8_t> Texels;
    // Why the file was refused from its header alone, without decoding it; empty otherwise.
    std::string Refusal;

    bool IsDecoded() const { return Channels != 0; }
};

// The largest width and height of a texture that every OpenGL 4.3 driver allows.
inline constexpr int GuaranteedTextureSize = 16384;

// The largest width and height of a texture that the current context's driver allows.
int MaxTextureSize();

// Decodes an image file and builds its mip chain, each level the 2 x 2 average of the one above
// (the last row or column of an odd size is dropped). Rows follow stb_image's process-wide flip
// switch, as every image the engine loads does. An image wider or higher than `maxSize` is
// refused from its header, before a pixel is decoded. A file that cannot be read, decoded or is
// refused gives an image that is not decoded; nothing is printed here.
TextureImage DecodeTexture(const char* path, int maxSize);

// Uploads a decoded image into a new mipmapped 2D texture and returns its name. The name is
// reserved even for an image that was not decoded: one line on standard output then names
// `shownName` (and the reason it was refused, if it was), and the texture has no image. The new
// texture stays bound to GL_TEXTURE_2D on the active unit; the caller's pixel-store state is left
// as it was.
uint32_t CreateTexture(const TextureImage& image, const char* shownName);

// Decodes an image file into a new mipmapped 2D texture and returns its name:
// CreateTexture(DecodeTexture(path, MaxTextureSize()), path). An image larger than the driver's
// maximum texture size is refused from its header, before it is decoded.
uint32_t LoadTexture(const char* path);

// The same for directory + "/" + fileName; a failure names only fileName.
uint32_t TextureFromFile(const char* fileName, const std::string& directory);

} // namespace Vantor
