#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return Root; }
    // Writes `text` to the file `name` below the directory and returns its full path.
    std::string WriteText(const std::string& name, const std::string& text) const;
    // Writes a PNG of width x height pixels with `channels` bytes each, rows top first.
    std::string WritePng(const std::string& name, int width, int height, int channels,
                         const std::vector<uint8_t>& pixels) const;

private:
    std::filesystem::path Root;
};

// The whole content of a file, as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
