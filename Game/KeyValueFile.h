#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of a small file the game keeps for the player: a first line that names its format and
// version ("vantor-bests 1"), then one key=value pair a line. Blank lines and lines starting with
// # are skipped, and spaces about keys and values are not part of them.
struct KeyValueLine {
    int Number = 0; // the line's, from 1
    std::string Key;
    std::string Value;
};

// The pairs in the order given. On failure returns nothing and puts the reason into `error`: "empty",
// or the line's number and what is wrong with it ("line 3: not a key=value pair"). `kind` names the
// format when the first line is not its header: "a bests file".
std::optional<std::vector<KeyValueLine>> ParseKeyValueFile(const std::string& text, std::string_view header,
                                                           int version, std::string_view kind, std::string& error);

// "line 3: " followed by `reason`.
std::string LineError(const KeyValueLine& line, const std::string& reason);
