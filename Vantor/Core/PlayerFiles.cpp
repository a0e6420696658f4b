/*
 * Three lookups take a base directory from an environment variable or, failing that, from the home
 * directory, and give an empty path when neither is known. Reading loads a whole file at once and
 * tells an absent one from one that cannot be read. Writing fills a temporary file that then takes
 * the target's place by a rename, and a damaged file is renamed aside. Failures come back as text
 * through a reference parameter.
 */
#include "Core/PlayerFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Vantor {

namespace {

std::filesystem::path HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // A session started without HOME (a service, a bare `env -i`) still has an entry in the
    // password database.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

std::filesystem::path BaseDirectory(const char* variable, const char* fallbackBelowHome)
{
    if (const char* value = std::getenv(variable); value && *value) {
        const std::filesystem::path path(value);
        if (path.is_absolute())
            return path;
    }
    const std::filesystem::path home = HomeDirectory();
    // An empty home is passed on as it is: joined with ".config" it would become the relative path
    // ".config", and files would land in the working directory.
    return home.empty() ? home : home / fallbackBelowHome;
}

std::string Reason(int error)
{
    return std::strerror(error);
}

// Writes every byte, retrying short writes and interruptions.
bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure too, or the loop could spin without progress. Otherwise
        // the part written is cut off the front: of 10 bytes with 6 written, the next round offers
        // the last 4.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

std::filesystem::path ConfigHome()
{
    return BaseDirectory("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataHome()
{
    return BaseDirectory("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path CacheHome()
{
    return BaseDirectory("XDG_CACHE_HOME", ".cache");
}

PlayerFileState ReadPlayerFile(const std::filesystem::path& path, std::string& text, std::string& reason)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return PlayerFileState::Missing;
    if (status.type() != std::filesystem::file_type::regular) {
        reason = "it is not a file";
        return PlayerFileState::Unreadable;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    // An empty file still counts as readable: inserting nothing sets the fail bit of `content`,
    // not of `file`, and `text` becomes empty.
    if (!file || file.bad()) {
        reason = "it cannot be read";
        return PlayerFileState::Unreadable;
    }
    text = content.str();
    return PlayerFileState::Readable;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error)
{
    std::error_code directoryError;
    std::filesystem::create_directories(path.parent_path(), directoryError);
    if (directoryError) {
        error = "cannot create " + path.parent_path().string() + ": " + directoryError.message();
        return false;
    }

    // A unique name beside the file, so the rename never crosses file systems.
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp puts the real name over the X's in place, so from here on `temporary` names the file
    // to write, rename or remove.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        error = "cannot create a file in " + path.parent_path().string() + ": " + Reason(errno);
        return false;
    }
    // mkstemp makes the file private; a player's file has the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);

    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Saved before close, which may set errno itself. After a failed write fsync is skipped, so
    // this is still the write's error.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        error = "cannot write " + temporary + ": " + Reason(written ? errno : writeError);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path.string() + ": " + Reason(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::filesystem::path SetAsideDamaged(const std::filesystem::path& path, std::string& error)
{
    std::filesystem::path aside = path;
    // `+=` extends the file name where `/=` would add a path component: "keys.cfg" becomes
    // "keys.cfg.damaged" in the same directory.
    aside += ".damaged";
    std::error_code moveError;
    std::filesystem::rename(path, aside, moveError);
    if (moveError) {
        error = moveError.message();
        return {};
    }
    return aside;
}

} // namespace Vantor
