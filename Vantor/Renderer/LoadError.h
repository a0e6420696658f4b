#pragma once

#include <string>
#include <string_view>

namespace Vantor {

// The one way asset loaders report a failure. A line is the loader's fixed text followed by a
// tag naming the file and, when known, what is wrong with it:
//
//   ERROR::ASSIMP:: OBJ: Invalid number of components [assets/models/character/character.obj]
//   ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ [assets/shader/main.vert: is a directory]

// " [file]", or " [file: reason]" when a reason is given, or " [reason]" without a file.
std::string FileTag(std::string_view file, std::string_view reason = {});

// Writes one failure line to standard output and flushes it.
void PrintLoadError(std::string_view line);

// Writes one failure line to the engine's logger at error level.
void LogLoadError(std::string_view line);

} // namespace Vantor
