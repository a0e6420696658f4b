#pragma once

#include <string>

// Redirects the process's standard output (the file descriptor, so C stdio,
// iostreams and the loggers are all caught) into a temporary file while it lives.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();

    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Stops capturing (if still capturing) and returns everything written.
    std::string Finish();

private:
    int SavedFd = -1;
    std::string Path;
    std::string Text;
};

// How many times `needle` occurs in `haystack`.
int CountOccurrences(const std::string& haystack, const std::string& needle);
