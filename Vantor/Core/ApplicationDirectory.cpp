#include "Core/ApplicationDirectory.h"

namespace Vantor {

std::filesystem::path GetApplicationDirectory()
{
    // Linux names the running executable here, with every link resolved.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

} // namespace Vantor
