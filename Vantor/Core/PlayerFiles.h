#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Vantor {

// Where the files a player owns live (settings, key bindings, best runs, and what is kept only to
// save time, such as towers proven before), after the XDG base directory convention, and the two
// ways they are changed: written whole in one step, or set aside when they are damaged. A
// player's file is never left half-written and never silently replaced.

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or not an absolute path (the convention
// says to ignore such a value). Empty when not even the home directory is known.
std::filesystem::path ConfigHome();
// $XDG_DATA_HOME, or ~/.local/share, on the same terms.
std::filesystem::path DataHome();
// $XDG_CACHE_HOME, or ~/.cache, on the same terms: files that can be made again, at a cost.
std::filesystem::path CacheHome();

// Whether a player's file could be read: it may be missing, which is no fault.
enum class PlayerFileState { Missing, Readable, Unreadable };

// Reads the whole of `path` into `text`; when it cannot (it is a directory, or unreadable),
// `reason` says why in words that follow the file's name ("it is not a file").
PlayerFileState ReadPlayerFile(const std::filesystem::path& path, std::string& text, std::string& reason);

// Writes `bytes` as the whole content of `path`: into a temporary file in the same directory,
// flushed to the disk, then renamed over `path`, so a crash at any moment leaves either the old
// file whole or the new one. Creates the directory when it is missing. On failure the old file is
// untouched, the temporary file is removed, and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Moves a damaged file out of the way to `path` + ".damaged" (replacing an older one there), so
// the player keeps it but the game no longer reads it. Returns the new path, or an empty one when
// the file could not be moved (the reason is then in `error`).
std::filesystem::path SetAsideDamaged(const std::filesystem::path& path, std::string& error);

} // namespace Vantor
