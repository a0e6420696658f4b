#pragma once

#include <filesystem>

namespace Vantor {

// The directory that holds the running program's executable, whatever the working directory;
// empty when the system cannot tell.
std::filesystem::path GetApplicationDirectory();

} // namespace Vantor
