#pragma once
// The preference store's text in the browser's local storage, under one key: the same JSON
// object that prefs.json holds on desktop. Local storage is synchronous and survives reloads
// and restarts, so a write is durable when it returns and `sync` asks nothing more of it.
// Where the page may not use storage (blocked, private modes, quota), reads find nothing and
// writes fail, and the store's own warning says so.

#include <string>

#include "engine/platform/PlayerPrefs.h"

namespace weave {

class WebPrefsStorage : public PrefsStorage {
public:
    explicit WebPrefsStorage(std::string key = "weave.prefs");

    bool read(std::string& out) override;
    bool write(const std::string& text, bool sync) override;
    /// Moves the text to the key "<key>.corrupt" and says so.
    std::string quarantine() override;

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

}  // namespace weave
