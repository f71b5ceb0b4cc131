/*
 * Keeps one text in the browser's local storage by calling the page's bridge functions and turning
 * their status numbers into errno codes and messages. Each bridge call that returns a string hands
 * over a malloc'd buffer, which is copied and then freed here. The object holds only its key, so
 * every call goes to storage afresh.
 */
#include "engine/backends/web/WebPrefsStorage.h"

#include <cerrno>
#include <cstdlib>

#include "engine/backends/web/WebBridge.h"
#include "engine/platform/FilePrefsStorage.h"

namespace weave {

namespace {

/// The errno value of a bridge status: 0 stored, 1 quota full, 2 storage unavailable.
int errorCode(int status) { return status == 1 ? ENOSPC : EACCES; }

// Splits statuses just as errorCode does, so the code and the text of one error agree.
std::string describe(int status) {
    return status == 1 ? "the browser's storage quota is full" : "the browser's storage cannot be used";
}

}  // namespace

WebPrefsStorage::WebPrefsStorage(std::string key) : key_(std::move(key)) {}

StoredText WebPrefsStorage::read(std::string& out, StorageError& error) {
    int status = 0;
    size_t length = 0;
    char* text = weave_storage_read(key_.c_str(), FilePrefsStorage::kMaxFileBytes, &length, &status);
    if (!text) {
        // Absent leaves both out and error untouched; only the two failures below fill error.
        if (status == 0) return StoredText::Absent;
        if (status == 1) {
            error = {EFBIG, "local storage key " + key_ + " holds more than " +
                                std::to_string(FilePrefsStorage::kMaxFileBytes) + " bytes"};
            return StoredText::Unusable;
        }
        error = {EACCES, "local storage key " + key_ + " cannot be read"};
        return StoredText::Unreadable;
    }
    out.assign(text, length);
    std::free(text);
    return StoredText::Found;
}

bool WebPrefsStorage::write(const std::string& text, bool, StorageError& error) {
    int status = weave_storage_write(key_.c_str(), text.data(), text.size());
    if (status == 0) return true;
    error = {errorCode(status), describe(status)};
    return false;
}

bool WebPrefsStorage::setAside(std::string& where, StorageError& error) {
    int status = 0;
    // The same base as in keepCopy, so both kinds of copy share one numbered series.
    std::string base = key_ + ".corrupt";
    char* key = weave_storage_set_aside(key_.c_str(), base.c_str(), &status);
    if (!key) {
        error = {errorCode(status), describe(status)};
        return false;
    }
    where = "local storage key " + std::string(key);
    std::free(key);
    return true;
}

// Stores the caller's text, not what key_ holds now, and leaves the entry under key_ as it is.
bool WebPrefsStorage::keepCopy(const std::string& text, std::string& where, StorageError& error) {
    int status = 0;
    std::string base = key_ + ".corrupt";
    char* key = weave_storage_put_aside(base.c_str(), text.data(), text.size(), &status);
    if (!key) {
        error = {errorCode(status), describe(status)};
        return false;
    }
    where = "local storage key " + std::string(key);
    std::free(key);
    return true;
}

}  // namespace weave
