// Plays the game for a long time with random input and says whether it stayed the same:
//
//   Soak [--minutes M] [--seed S] [--fps F] [--window WxH]
//
// M simulated minutes (default 30) at F frames per second (default 144), with a window of
// W x H pixels (default 96x64). Prints the figures once warmed up and after every simulated
// minute, then every failure; exits with 1 after a failure.
#include "Soak.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

template <typename Number>
bool Parse(const char* text, Number& value)
{
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

int main(int argc, char** argv)
{
    SoakOptions options;
    options.Minutes = 30.0;
    options.WarmUpMinutes = 1.0;
    options.Assets = VANTOR_BUILD_ASSETS;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[++i] : "";
        bool ok = false;
        if (option == "--minutes")
            ok = Parse(value, options.Minutes) && options.Minutes > 0.0;
        else if (option == "--seed")
            ok = Parse(value, options.Seed);
        else if (option == "--fps")
            ok = Parse(value, options.FramesPerSecond) && options.FramesPerSecond > 0;
        else if (option == "--window")
            ok = std::sscanf(value, "%dx%d", &options.WindowWidth, &options.WindowHeight) == 2 &&
                 options.WindowWidth > 0 && options.WindowHeight > 0;
        if (!ok) {
            std::fprintf(stderr, "usage: Soak [--minutes M] [--seed S] [--fps F] [--window WxH]\n");
            return 2;
        }
    }
    options.WarmUpMinutes = std::min(options.WarmUpMinutes, options.Minutes / 2.0);

    const SoakReport report = RunSoak(options, [](const SoakSample& sample) {
        std::printf("%s\n", DescribeSample(sample).c_str());
        std::fflush(stdout);
    });
    std::printf("%d frames; after warming up: heap in use %+.1f KiB, GL objects %+d\n", report.Frames,
                (static_cast<double>(report.End.HeapInUse) - static_cast<double>(report.WarmedUp.HeapInUse)) / 1024.0,
                report.End.GLObjects.Total() - report.WarmedUp.GLObjects.Total());
    for (const std::string& failure : report.Failures)
        std::printf("FAILED %s\n", failure.c_str());
    if (report.Failures.empty())
        std::printf("one life per fall, every position finite, heap and GL objects flat\n");
    return report.Failures.empty() ? 0 : 1;
}
