#pragma once

#include <cstdint>
#include <string>

namespace Vantor {

// Decodes an image file into a new mipmapped 2D texture and returns its name.
// The name is reserved even when the file cannot be loaded (one line on
// standard output says so); the texture then has no image. An image larger
// than the driver's maximum texture size is refused from its header, before
// it is decoded. The new texture stays bound to GL_TEXTURE_2D on the active unit.
uint32_t LoadTexture(const char* path);

// The same for directory + "/" + fileName; a failure names only fileName.
uint32_t TextureFromFile(const char* fileName, const std::string& directory);

} // namespace Vantor
