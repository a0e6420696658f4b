// The command line: the bytes, split at zero bytes, are the arguments after the program's name.
#include "FuzzInput.h"

#include "CommandLine.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> words = {"VantorGame"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size > 0)
        words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    argv.push_back(nullptr); // as main receives it

    const CommandLine options = ParseCommandLine(static_cast<int>(words.size()), argv.data());
    if (!options.Error.empty())
        return 0;
    FUZZ_CHECK(!(options.Demo && options.ReplayFrom), "one of the demo and a replay at most");
    return 0;
}
