/*
 * Gives a test its own directory, fills it with text or PNG files and deletes it afterwards.
 */
#include "TempDir.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
    Root = mkdtemp(pattern.data());
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The error_code overload reports failures without throwing from the destructor.
    std::filesystem::remove_all(Root, ignored);
}

std::string TempDir::WriteText(const std::string& name, const std::string& text) const
{
    const std::filesystem::path path = Root / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path) << text;
    return path.string();
}

std::string TempDir::WritePng(const std::string& name, int width, int height, int channels,
                              const std::vector<uint8_t>& pixels) const
{
    const std::filesystem::path path = Root / name;
    std::filesystem::create_directories(path.parent_path());
    stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels);
    return path.string();
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}
