/*
 * Turns the outcome of locking a data folder into a yes or no for the calling command, with its
 * messages on stderr. Leftover temporary files are deleted only once the lock is held, because in
 * the other cases another process may still be writing them.
 */
#include "app/DataFolderClaim.h"

#include <cstdio>

#include "engine/platform/FilePrefsStorage.h"

bool takeDataFolder(weave::DataFolderLock& lock, const std::string& dataDir, const char* program) {
    std::string error;
    switch (lock.acquire(dataDir, error)) {
        case weave::DataFolderLock::Result::Held:
            // No other game writes here now: any temporary file left is a dead write's.
            weave::FilePrefsStorage::removeStaleTemporaries(dataDir);
            return true;
        case weave::DataFolderLock::Result::Busy:
            std::fprintf(stderr, "%s: the game is already running with the saved data in %s\n", program,
                         dataDir.c_str());
            return false;
        case weave::DataFolderLock::Result::Failed:
            std::fprintf(stderr, "%s: warning: %s; playing without the one-game lock\n", program,
                         error.c_str());
            return true;
    }
    return true;
}
