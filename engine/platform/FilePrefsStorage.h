#pragma once
// `prefs.json` in a folder. Replaced through a fresh temporary file and a rename (FileOps),
// read only when it is a regular file within the size bound. A write handed over with
// writeSoon runs on a thread of its own (natively), one at a time and the newest text only;
// every other call (write, setAside, keepCopy, the destructor) waits for it first, so that
// the file always ends as the last text given.

#include <memory>
#include <string>

#include "engine/platform/PrefsStorage.h"

namespace weave {

class FilePrefsStorage : public PrefsStorage {
public:
    /// The largest prefs.json read; a bigger one is set aside unread.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    explicit FilePrefsStorage(const std::string& dir);
    ~FilePrefsStorage() override;
    StoredText read(std::string& out, StorageError& error) override;
    bool write(const std::string& text, bool sync, StorageError& error) override;
    bool writeSoon(const std::string& text, StorageError& error) override;
    bool setAside(std::string& where, StorageError& error) override;
    bool keepCopy(const std::string& text, std::string& where, StorageError& error) override;
    const std::string& path() const { return path_; }

    /// Removes the temporary files that writes killed half-way left in `dir`; only while
    /// the folder lock is held. Returns how many were removed.
    static int removeStaleTemporaries(const std::string& dir);

private:
    /// Waits until no handed-over write is waiting or running.
    void settle();

    std::string path_;
    struct Writer;  // the thread and what it writes
    std::unique_ptr<Writer> writer_;
};

}  // namespace weave
