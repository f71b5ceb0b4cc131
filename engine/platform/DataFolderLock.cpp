/*
 * Holds the lock through one open descriptor: fd_ is set only after flock succeeds, and -1 means
 * nothing is held.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/FileOps.h"

namespace weave {

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::Result DataFolderLock::acquire(const std::string& dir, std::string& error) {
    // Without this, a repeat call on the same folder would meet this object's own lock and return
    // Busy.
    release();
    int err = 0;
    if (!makeFolders(dir, err)) {
        error = dir + " cannot be created (" + std::strerror(err) + ")";
        return Result::Failed;
    }
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = dir + " cannot be opened (" + std::strerror(errno) + ")";
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno. Busy leaves error untouched.
        int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Result::Busy;
        error = dir + " cannot be locked (" + std::strerror(e) + ")";
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace weave
