#pragma once
// File operations for saved data, in POSIX calls, each reporting errno on failure.
//
// What they guarantee: a file is replaced whole or not at all (a temporary file beside it,
// renamed over it); that temporary file is created new, under a name no other writer uses
// (`<path>.tmp-<16 random hex digits>`, O_CREAT|O_EXCL|O_NOFOLLOW), so a link planted at any
// name is never followed, two writers never share one, and a fixed process id (a container's
// pid 1) cannot run out of names; reads take regular files only, up to a bound, so a FIFO, a
// device or a huge file cannot hang or exhaust the game; and setting a file aside never
// replaces an earlier copy, never makes a copy equal to the newest one, and keeps only the
// newest few. What they assume: the folder is the player's own.

#include <cstddef>
#include <string>

namespace weave {

/// Creates `dir` and its missing parents.
bool makeFolders(const std::string& dir, int& err);

enum class FileRead {
    Absent,      ///< no file at the path
    Read,        ///< `out` holds the whole file
    NotRegular,  ///< a folder, FIFO, device or socket: left unread
    TooLarge,    ///< over the bound: left unread
    Failed,      ///< there, but it cannot be read (`err` says why)
};
/// Reads the regular file at `path`, if it holds at most `maxBytes`.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& out, int& err);

/// Replaces the file at `path` with `size` bytes of `data`, creating its folder if needed.
/// With `sync`, the file and the folder's entry reach the disk before it returns.
bool replaceFile(const std::string& path, const void* data, size_t size, bool sync, int& err);

/// Copies set aside beside a file: `<path>.corrupt`, then `<path>.corrupt.1`, `.2`, … (each new
/// copy numbered above the newest). Older ones beyond this are removed, oldest first.
constexpr int kKeptAsideCopies = 5;

/// Moves the file at `path` aside under the next name of its series, into `aside`. Never
/// replaces anything; a regular file equal to the newest copy is removed instead, and
/// `aside` names that copy.
bool moveAside(const std::string& path, std::string& aside, int& err);
/// Writes `size` bytes of `data` under the next name of that same series (the file at `path`
/// stays), synced; bytes equal to the newest copy are not written again (`aside` names it).
bool writeAside(const std::string& path, const void* data, size_t size, std::string& aside, int& err);

/// Removes what a write killed between creating its temporary file and renaming it left
/// beside `path` (`<path>.tmp-*`, and the bare `<path>.tmp` of older versions); links are
/// removed, never followed. Only while no other game can be writing: the folder lock held.
/// Returns how many were removed.
int removeStaleTemporaries(const std::string& path);

/// The folder part of `path` ("." when it has none).
std::string folderOf(const std::string& path);

}  // namespace weave
