#pragma once
// `prefs.json` in a folder. Replaced through a fresh temporary file and a rename (FileOps),
// read only when it is a regular file within the size bound.

#include <string>

#include "engine/platform/PrefsStorage.h"

namespace weave {

class FilePrefsStorage : public PrefsStorage {
public:
    /// The largest prefs.json read; a bigger one is set aside unread.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    explicit FilePrefsStorage(const std::string& dir);
    StoredText read(std::string& out, StorageError& error) override;
    bool write(const std::string& text, bool sync, StorageError& error) override;
    bool setAside(std::string& where, StorageError& error) override;
    bool keepCopy(const std::string& text, std::string& where, StorageError& error) override;
    const std::string& path() const { return path_; }

    /// Removes the temporary files that writes killed half-way left in `dir`; only while
    /// the folder lock is held. Returns how many were removed.
    static int removeStaleTemporaries(const std::string& dir);

private:
    std::string path_;
};

}  // namespace weave
