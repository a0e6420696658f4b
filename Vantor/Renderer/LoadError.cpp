/*
 * Formats the tag that names a failed file and writes failure lines to standard output or the log.
 */
#include "Renderer/LoadError.h"

#include "Core/Log.h"

#include <iostream>

namespace Vantor {

std::string FileTag(std::string_view file, std::string_view reason)
{
    std::string tag = " [";
    tag += file;
    if (!file.empty() && !reason.empty())
        tag += ": ";
    tag += reason;
    tag += ']';
    return tag;
}

void PrintLoadError(std::string_view line)
{
    std::cout << line << std::endl;
}

void LogLoadError(std::string_view line)
{
    // Passed as an argument, so braces in a path are not parsed as format fields.
    Log::GetCoreLogger()->error("{0}", line);
}

} // namespace Vantor
