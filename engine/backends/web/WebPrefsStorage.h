#pragma once
// The preference store's text in the browser's local storage, under one key: the same JSON
// object that prefs.json holds on desktop. Local storage is synchronous and survives reloads
// and restarts, so a write is durable when it returns and `sync` asks nothing more of it.
// A full quota fails a write with ENOSPC, storage the page may not use (blocked, private
// modes) with EACCES; the store then tells the player that progress is not being saved.
// A read that throws is storage that cannot be read, never "nothing stored". Copies set aside
// go under "<key>.corrupt", "<key>.corrupt.1", …, are read back before the original goes and
// never replace one; texts travel with their length, so NUL and unpaired surrogates survive.

#include <string>

#include "engine/platform/PrefsStorage.h"

namespace weave {

class WebPrefsStorage : public PrefsStorage {
public:
    explicit WebPrefsStorage(std::string key = "weave.prefs");

    StoredText read(std::string& out, StorageError& error) override;
    bool write(const std::string& text, bool sync, StorageError& error) override;
    bool setAside(std::string& where, StorageError& error) override;
    bool keepCopy(const std::string& text, std::string& where, StorageError& error) override;

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

}  // namespace weave
