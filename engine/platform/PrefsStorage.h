#pragma once
// Where the preference store's text lives: a file on desktop and headless, local storage on
// the web. Failures carry an errno value (ENOSPC for a full quota), so that the player can
// be told why progress is not being saved, and a line for the log.

#include <string>

namespace weave {

struct StorageError {
    int code = 0;
    std::string text;
};

enum class StoredText {
    Absent,      ///< nothing stored yet
    Found,       ///< the text was read
    Unusable,    ///< something is there that holds no store (not a file, too large): set it aside
    Unreadable,  ///< something is there that cannot be read: it must never be replaced
};

class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;
    virtual StoredText read(std::string& out, StorageError& error) = 0;
    /// Replaces the stored text; `sync` asks for it to reach the disk before returning. Any
    /// write handed over by writeSoon lands first.
    virtual bool write(const std::string& text, bool sync, StorageError& error) = 0;
    /// Replaces the stored text soon, off the caller's frame where the storage can (a file's
    /// write runs on a thread of its own); a failure shows on a later call. Writes land in
    /// the order they were given.
    virtual bool writeSoon(const std::string& text, StorageError& error) { return write(text, false, error); }
    /// Moves what is stored to a name no earlier copy holds; returns that name, or false
    /// when it could not be moved (the store then stays as it is).
    virtual bool setAside(std::string& where, StorageError& error) = 0;
    /// Keeps a copy of `text` under such a name, beside the store.
    virtual bool keepCopy(const std::string& text, std::string& where, StorageError& error) = 0;
};

}  // namespace weave
