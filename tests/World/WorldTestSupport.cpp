/*
 * Gives a test its own randomly named folder under the system's temporary path and deletes it,
 * with its contents, in the destructor.
 */
#include "WorldTestSupport.h"

#include <fstream>
#include <random>

ScratchDir::ScratchDir()
{
    std::random_device random;
    Root = std::filesystem::temp_directory_path() / ("world-tests-" + std::to_string(random()));
    std::filesystem::create_directories(Root);
}

ScratchDir::~ScratchDir()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
}

std::string ScratchDir::Write(const std::string& name, const std::string& text) const
{
    const std::filesystem::path path = Root / name;
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // path is returned.
    std::ofstream(path) << text;
    return path.string();
}
