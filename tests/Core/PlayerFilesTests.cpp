#include "Core/PlayerFiles.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : Name(name)
    {
        if (const char* old = std::getenv(name))
            Old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (Old)
            setenv(Name, Old->c_str(), 1);
        else
            unsetenv(Name);
    }

private:
    const char* Name;
    std::optional<std::string> Old;
};

} // namespace

TEST(PlayerFilesTest, BaseDirectoriesFollowTheVariablesAndFallBackBelowHome)
{
    const ScopedVariable home("HOME", "/home/player");
    struct Case {
        const char* Value;
        const char* Config;
        const char* Data;
        const char* Cache;
    };
    // An unset, empty or relative value is ignored, as the convention asks.
    for (const Case& c :
         {Case{"/elsewhere", "/elsewhere", "/elsewhere", "/elsewhere"},
          Case{nullptr, "/home/player/.config", "/home/player/.local/share", "/home/player/.cache"},
          Case{"", "/home/player/.config", "/home/player/.local/share", "/home/player/.cache"},
          Case{"relative/dir", "/home/player/.config", "/home/player/.local/share", "/home/player/.cache"}}) {
        const ScopedVariable config("XDG_CONFIG_HOME", c.Value);
        const ScopedVariable data("XDG_DATA_HOME", c.Value);
        const ScopedVariable cache("XDG_CACHE_HOME", c.Value);
        EXPECT_EQ(Vantor::ConfigHome(), std::filesystem::path(c.Config)) << (c.Value ? c.Value : "unset");
        EXPECT_EQ(Vantor::DataHome(), std::filesystem::path(c.Data)) << (c.Value ? c.Value : "unset");
        EXPECT_EQ(Vantor::CacheHome(), std::filesystem::path(c.Cache)) << (c.Value ? c.Value : "unset");
    }
}

TEST(PlayerFilesTest, AtomicWriteCreatesTheDirectoryAndReplacesTheWholeFile)
{
    const TempDir dir;
    const std::filesystem::path path = dir.Path() / "new" / "dir" / "settings.ini";
    std::string error;
    ASSERT_TRUE(Vantor::WriteFileAtomically(path, "first version, quite long\n", error)) << error;
    ASSERT_TRUE(Vantor::WriteFileAtomically(path, "second\n", error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "second\n");
    // Nothing but the file itself is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(PlayerFilesTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const TempDir dir;
    // A directory stands where the file would go: the rename over it fails.
    const std::filesystem::path path = dir.Path() / "bests";
    std::filesystem::create_directory(path);
    dir.WriteText("bests/keep.txt", "kept");
    std::string error;
    EXPECT_FALSE(Vantor::WriteFileAtomically(path, "new", error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(path / "keep.txt"), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A file stands where its directory would go.
    const std::filesystem::path below = dir.Path() / "bests" / "keep.txt" / "file";
    EXPECT_FALSE(Vantor::WriteFileAtomically(below, "new", error));
    EXPECT_EQ(ReadFileBytes(path / "keep.txt"), "kept");
}

TEST(PlayerFilesTest, ADamagedFileIsSetAsideWithItsContent)
{
    const TempDir dir;
    const std::string path = dir.WriteText("bests.txt", "garbage");
    dir.WriteText("bests.txt.damaged", "an older damaged copy");
    std::string error;
    const std::filesystem::path aside = Vantor::SetAsideDamaged(path, error);
    EXPECT_EQ(aside, std::filesystem::path(path + ".damaged")) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFileBytes(aside), "garbage");

    EXPECT_TRUE(Vantor::SetAsideDamaged(dir.Path() / "missing", error).empty());
    EXPECT_FALSE(error.empty());
}

// A writer killed after it made its temporary file and before the rename leaves the old file as
// it was. The new content is large, so the kill lands while it is still being written.
TEST(PlayerFilesTest, AWriterKilledBeforeTheRenameLeavesTheOldFileWhole)
{
    const TempDir directory;
    const std::filesystem::path path = directory.Path() / "settings.ini";
    const std::string old = "[audio]\nvolume = 0.5\n";
    std::string error;
    ASSERT_TRUE(Vantor::WriteFileAtomically(path, old, error)) << error;

    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const std::string large(64u << 20, 'x');
        std::string childError;
        Vantor::WriteFileAtomically(path, large, childError);
        _exit(0);
    }
    // Kill it the moment its temporary file appears beside the old one.
    bool seen = false;
    while (!seen) {
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
            seen = seen || entry.path() != path;
        int status = 0;
        if (!seen && waitpid(writer, &status, WNOHANG) == writer)
            break;
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    ASSERT_TRUE(seen) << "the writer finished before its temporary file was seen";
    EXPECT_EQ(ReadFileBytes(path), old);
}
