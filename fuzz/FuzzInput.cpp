/*
 * Gives readers that take a path a real file holding the fuzzer's bytes, and can mute standard
 * output.
 */
#include "FuzzInput.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

std::string WriteInputFile(const uint8_t* data, size_t size, const char* fileName)
{
    namespace fs = std::filesystem;
    // Made once per process; the process id keeps fuzzers running in parallel from overwriting
    // each other's input.
    static const fs::path directory = [] {
        const fs::path own = fs::temp_directory_path() / ("vantor-fuzz-" + std::to_string(getpid()));
        fs::create_directories(own);
        return own;
    }();
    const fs::path path = directory / fileName;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a reader opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path.string();
}

void SilenceStandardOutput()
{
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
}
