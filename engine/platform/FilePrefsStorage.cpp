#include "engine/platform/FilePrefsStorage.h"

#include <cstring>

#include "engine/platform/FileOps.h"
#include "engine/platform/Files.h"

namespace weave {

namespace {
void fail(StorageError& error, int code, const std::string& what) {
    error.code = code;
    error.text = what + " (" + std::strerror(code) + ")";
}
}  // namespace

FilePrefsStorage::FilePrefsStorage(const std::string& dir) : path_(joinPath(dir, "prefs.json")) {}

StoredText FilePrefsStorage::read(std::string& out, StorageError& error) {
    int err = 0;
    switch (readRegularFile(path_, kMaxFileBytes, out, err)) {
        case FileRead::Absent: return StoredText::Absent;
        case FileRead::Read: return StoredText::Found;
        case FileRead::NotRegular:
            error = {EINVAL, path_ + " is not a regular file"};
            return StoredText::Unusable;
        case FileRead::TooLarge:
            error = {EFBIG, path_ + " is larger than " + std::to_string(kMaxFileBytes) + " bytes"};
            return StoredText::Unusable;
        case FileRead::Failed: break;
    }
    fail(error, err, path_ + " cannot be read");
    return StoredText::Unreadable;
}

bool FilePrefsStorage::write(const std::string& text, bool sync, StorageError& error) {
    int err = 0;
    if (replaceFile(path_, text.data(), text.size(), sync, err)) return true;
    fail(error, err, path_ + " cannot be written");
    return false;
}

bool FilePrefsStorage::setAside(std::string& where, StorageError& error) {
    int err = 0;
    if (moveAside(path_, where, err)) return true;
    fail(error, err, path_ + " cannot be moved aside");
    return false;
}

bool FilePrefsStorage::keepCopy(const std::string& text, std::string& where, StorageError& error) {
    int err = 0;
    if (writeAside(path_, text.data(), text.size(), where, err)) return true;
    fail(error, err, "no copy of " + path_ + " can be kept");
    return false;
}

int FilePrefsStorage::removeStaleTemporaries(const std::string& dir) {
    return weave::removeStaleTemporaries(joinPath(dir, "prefs.json"));
}

}  // namespace weave
