#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Helpers shared by the fuzz targets. Each target hands libFuzzer's bytes to one of the game's
// readers of outside input, as the game would meet them, and checks what the reader answers
// against what its callers rely on: a wrong answer stops the run as a crash would.

// The readers take files: the bytes are written to one file of this process's own (in its temporary
// directory) with the given name, whose path is returned.
std::string WriteInputFile(const uint8_t* data, size_t size, const char* fileName);

// Sends standard output to nowhere: the readers' failure lines would otherwise bury libFuzzer's
// own reports under millions of lines.
void SilenceStandardOutput();

// Stops the run with `what` when `holds` is false.
#define FUZZ_CHECK(holds, what)                                                                                     \
    do {                                                                                                          \
        if (!(holds)) {                                                                                           \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #holds);                                    \
            std::abort();                                                                                         \
        }                                                                                                         \
    } while (false)
