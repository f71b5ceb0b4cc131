/*
 * Keeps the preference text under one local storage key and turns the bridge's null results and
 * status numbers into StoredText values and errno codes with a message. Reads are capped at the
 * size limit of the file-based store. Setting text aside chains three bridge calls: read without
 * the cap, store a copy, remove the original.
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

std::string describe(int status) {
    return status == 1 ? "the browser's storage quota is full" : "the browser's storage cannot be used";
}

}  // namespace

WebPrefsStorage::WebPrefsStorage(std::string key) : key_(std::move(key)) {}

// `out` is written only when the result is Found, and `error` only when it is Unusable.
StoredText WebPrefsStorage::read(std::string& out, StorageError& error) {
    int status = 0;
    char* text = weave_storage_read(key_.c_str(), FilePrefsStorage::kMaxFileBytes, &status);
    if (!text) {
        // Status 0 covers both a missing key and unavailable storage, so blocked storage reads as
        // Absent here too.
        if (status == 0) return StoredText::Absent;
        error = {EFBIG, "local storage key " + key_ + " holds more than " +
                            std::to_string(FilePrefsStorage::kMaxFileBytes) + " bytes"};
        return StoredText::Unusable;
    }
    out = text;
    std::free(text);
    return StoredText::Found;
}

bool WebPrefsStorage::write(const std::string& text, bool, StorageError& error) {
    int status = weave_storage_write(key_.c_str(), text.c_str());
    if (status == 0) return true;
    error = {errorCode(status), describe(status)};
    return false;
}

bool WebPrefsStorage::setAside(std::string& where, StorageError& error) {
    int status = 0;
    // No cap here: text that read() refused as too large must still come out whole to be copied.
    char* text = weave_storage_read(key_.c_str(), SIZE_MAX, &status);
    if (!text) {
        error = {EACCES, describe(2)};
        return false;
    }
    std::string original = text;
    std::free(text);
    // The copy first: the original goes only once the copy is stored.
    if (!keepCopy(original, where, error)) return false;
    weave_storage_remove(key_.c_str());
    return true;
}

bool WebPrefsStorage::keepCopy(const std::string& text, std::string& where, StorageError& error) {
    int status = 0;
    std::string base = key_ + ".corrupt";
    char* key = weave_storage_put_aside(base.c_str(), text.c_str(), &status);
    if (!key) {
        error = {errorCode(status), describe(status)};
        return false;
    }
    where = "local storage key " + std::string(key);
    std::free(key);
    return true;
}

}  // namespace weave
