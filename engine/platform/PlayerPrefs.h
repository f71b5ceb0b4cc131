#pragma once
// The preference store: integers and texts by key, kept as one JSON object.
//
// Storage is a PrefsStorage (a file in the data folder on desktop and headless, local
// storage on the web). Changes are written at the end of the frame in which they happen;
// flush() writes and syncs at once. The file is replaced by writing a temporary file and
// renaming it over the old one, so a crash never leaves a half-written store. Writing
// reuses one buffer and fixed paths, so steady play allocates nothing for it. A stored
// text that does not parse is kept aside as "<name>.corrupt", one warning names it, and
// play goes on from defaults. A value of the wrong type reads as absent.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace weave {

class Log;

class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;
    /// The stored text, or false when there is none.
    virtual bool read(std::string& out) = 0;
    /// Replaces the stored text; `sync` asks for it to reach the disk before returning.
    virtual bool write(const std::string& text, bool sync) = 0;
    /// Keeps an unreadable store aside; returns where it went.
    virtual std::string quarantine() = 0;
};

/// `prefs.json` in a folder, replaced by temporary file and rename.
class FilePrefsStorage : public PrefsStorage {
public:
    explicit FilePrefsStorage(std::string dir);
    bool read(std::string& out) override;
    bool write(const std::string& text, bool sync) override;
    std::string quarantine() override;
    const std::string& path() const { return path_; }

private:
    std::string dir_, path_, tmpPath_;
};

class PlayerPrefs {
public:
    PlayerPrefs(std::unique_ptr<PrefsStorage> storage, Log& log);

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    /// The stored text itself, without a copy (for per-frame readers), or none when the key
    /// is absent or holds no text. Valid until the next change of the store.
    const std::string* FindString(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes now and syncs.
    void Save();

    /// Called by the world at the end of each frame: writes if anything changed.
    void endOfFrame();
    bool dirty() const { return dirty_; }

private:
    void load();
    /// Writes the store's JSON into `text_`, reusing its memory.
    const std::string& serialize();

    std::unique_ptr<PrefsStorage> storage_;
    Log& log_;
    std::map<std::string, std::variant<int64_t, std::string>> values_;
    bool dirty_ = false;
    bool warnedWrite_ = false;
    std::string text_;
};

}  // namespace weave
