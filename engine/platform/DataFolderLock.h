#pragma once
// One game per data folder: an advisory lock (flock) on the folder itself, held for as long
// as this object lives. A second game on the same folder finds it taken, instead of both
// writing one prefs.json and the last writer winning. The kernel drops the lock when the
// process ends, however it ends, so a crash never leaves the folder locked.

#include <string>

namespace weave {

class DataFolderLock {
public:
    enum class Result { Held, Busy, Failed };

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    /// Creates `dir` if needed and takes its lock without waiting. Failed (with `error`) when
    /// the folder cannot be opened: the game may still play, as it cannot save there either.
    Result acquire(const std::string& dir, std::string& error);
    void release();

private:
    int fd_ = -1;
};

}  // namespace weave
