/*
 * Reads text line by line into key and value pairs, skipping blank and comment lines, and gives up
 * at the first line that does not fit. The header has to be the first line with content. LineError
 * shares AtLine with the parser, so complaints about a pair's content read like the parser's own.
 */
#include "KeyValueFile.h"

#include <sstream>

namespace {

std::string_view Trimmed(std::string_view text)
{
    // Trimming \r lets files with Windows line endings parse, since getline cuts only at \n.
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::string AtLine(int number, const std::string& reason)
{
    return "line " + std::to_string(number) + ": " + reason;
}

} // namespace

std::optional<std::vector<KeyValueLine>> ParseKeyValueFile(const std::string& text, std::string_view header,
                                                           int version, std::string_view kind, std::string& error)
{
    const std::string expected = std::string(header) + ' ' + std::to_string(version);
    std::vector<KeyValueLine> pairs;
    bool headerSeen = false;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string_view content = Trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        if (!headerSeen) {
            if (content != expected) {
                error = AtLine(number, "not " + std::string(kind) + " (it must start with \"" + expected + "\")");
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        // The first = splits, so "a=b=c" gives key "a" and value "b=c"; empty and repeated keys
        // are passed on.
        const size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            error = AtLine(number, "not a key=value pair");
            return std::nullopt;
        }
        pairs.push_back({number, std::string(Trimmed(content.substr(0, equals))),
                         std::string(Trimmed(content.substr(equals + 1)))});
    }
    // Text holding only blank and comment lines also ends here.
    if (!headerSeen) {
        error = "empty";
        return std::nullopt;
    }
    return pairs;
}

std::string LineError(const KeyValueLine& line, const std::string& reason)
{
    return AtLine(line.Number, reason);
}
