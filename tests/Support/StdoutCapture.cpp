/*
 * Points the stdout descriptor at a temporary file, then restores it and reads the file back.
 */
#include "StdoutCapture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

StdoutCapture::StdoutCapture()
{
    char name[] = "/tmp/vantor-stdout-XXXXXX";
    const int fd = mkstemp(name);
    Path = name;
    // Text buffered earlier must leave now, or it would end up in the capture.
    std::cout.flush();
    std::fflush(stdout);
    SavedFd = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    close(fd);
}

StdoutCapture::~StdoutCapture()
{
    Finish();
}

std::string StdoutCapture::Finish()
{
    // A negative SavedFd means the capture is over, so the destructor can follow an explicit
    // Finish.
    if (SavedFd < 0)
        return Text;
    std::cout.flush();
    std::fflush(stdout);
    dup2(SavedFd, STDOUT_FILENO);
    close(SavedFd);
    SavedFd = -1;

    std::ifstream file(Path);
    std::stringstream content;
    content << file.rdbuf();
    Text = content.str();
    std::remove(Path.c_str());
    return Text;
}

// Matches do not overlap: "aa" occurs twice in "aaaa", at 0 and 2.
int CountOccurrences(const std::string& haystack, const std::string& needle)
{
    int count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size()))
        ++count;
    return count;
}
