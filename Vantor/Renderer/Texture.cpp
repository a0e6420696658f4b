#include "Renderer/Texture.h"

#include "Renderer/LoadError.h"

#include <fmt/format.h>
#include <glad/gl.h>
#include <stb_image.h>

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

// Why an image cannot become a texture, judged from its header alone, before a pixel is
// decoded: an image the driver cannot hold is refused without spending the memory to decode it.
// Empty when nothing is wrong, and when the header cannot be read (decoding then says so).
static std::string CheckImageHeader(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels))
        return {};
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize)
        return fmt::format("{} x {} pixels, larger than the {} the graphics driver allows", width, height, maxSize);
    return {};
}

// Shared by both loaders; `shownName` is what a failure message names.
static uint32_t LoadTextureFile(const std::string& path, const char* shownName)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);

    const std::string refused = CheckImageHeader(path);
    if (!refused.empty()) {
        PrintLoadError("Texture failed to load at path: " + std::string(shownName) + FileTag({}, refused));
        return texture;
    }

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (pixels) {
        const GLenum format = FormatOf(channels);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Decoded rows are tightly packed; with the default alignment of 4 a
        // row of 1, 2 or 3 channel pixels would be read past its end.
        GLint savedAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
        glGenerateMipmap(GL_TEXTURE_2D);

        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        PrintLoadError("Texture failed to load at path: " + std::string(shownName));
    }
    stbi_image_free(pixels);
    return texture;
}

uint32_t LoadTexture(const char* path)
{
    return LoadTextureFile(path, path);
}

uint32_t TextureFromFile(const char* fileName, const std::string& directory)
{
    return LoadTextureFile(directory + '/' + fileName, fileName);
}

} // namespace Vantor
