#pragma once
// The preference store: integers and texts by key, kept as one JSON object.
//
// Storage is a PrefsStorage (a file in the data folder on desktop and headless, local
// storage on the web). Changes are written at the end of the frame in which they happen;
// Save() writes and syncs at once. During a run the game sets a write delay: changes then
// gather for that long and go to the storage's background write, so that no frame of play
// waits on the disk (every durable moment still calls Save(), which writes at once). Nothing a player earned
// is replaced silently:
// - a store that exists but cannot be read is never written: the game plays without saving
//   and saveProblem() says why, for the title menu;
// - a text that does not parse (or is no file, or is too large) is set aside under a name no
//   earlier copy holds, and play goes on from defaults; when nothing can be set aside, the
//   store is left as it is and the game plays without saving;
// - every value is written back as it was read unless the game sets it, so keys of a later
//   version survive whatever their type;
// - a value the game cannot use (a text where a number is asked, a float, a number beyond the
//   32-bit range) reads as absent, a key the file holds more than once reads as its last
//   member, and the first time that happens a copy of the store as it was read
//   is kept aside and one warning names the key. While that copy cannot be made (a full
//   disk), nothing is written: the store is tried again on each change, copy first.
// Keys and texts have a size bound; a set over it is refused with a warning.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PrefsJson.h"
#include "engine/platform/PrefsStorage.h"

namespace weave {

class Log;

/// Why progress is not being saved.
enum class SaveProblem {
    None,
    /// The stored preferences exist but cannot be read; they are left untouched.
    Unreadable,
    /// They could not be parsed and could not be set aside; they are left untouched.
    CannotSetAside,
    /// The last write failed (folder not writable, disk or quota full); tried again on the
    /// next change.
    CannotWrite,
    /// A copy of the store as it was read is owed (it holds a value the game cannot use) and
    /// cannot be made yet; nothing is written until it can.
    CannotKeepCopy,
};

class PlayerPrefs {
public:
    /// The longest key and text value stored, in bytes.
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxTextBytes = 4096;

    /// `firstRevision` continues the revisions of the store this one replaces.
    PlayerPrefs(std::unique_ptr<PrefsStorage> storage, Log& log, uint64_t firstRevision = 1);

    // The calls the game is written against keep their platform casing (GetInt, Save, ...);
    // the store's own additions follow the engine's (hasInt, findString, deleteAll).

    /// Whether the key holds any value, usable or not.
    bool HasKey(std::string_view key) const;
    /// Whether the key holds an integer GetInt can return.
    bool hasInt(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    /// The stored text itself, without a copy (for per-frame readers), or none when the key
    /// is absent or holds no text. Valid until the next change of the store.
    const PrefsText* findString(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void deleteAll();
    /// Writes now and syncs file and folder.
    void Save();
    /// Saves now (unless `save` is false) and never writes again: another game (a browser tab
    /// that took the store over) holds it from here on.
    void handOver(bool save = true);

    /// Called by the world at the end of each frame, with the frame's real time: writes if
    /// anything changed (with a write delay, once the first unsaved change is that old).
    void endOfFrame(float realSeconds = 0);
    /// Seconds of real time that changes may wait before they are written, in the background
    /// where the storage can; 0 (the default) writes them at the end of their frame.
    void setWriteDelay(float seconds) { writeDelay_ = seconds > 0 ? seconds : 0; }
    float writeDelay() const { return writeDelay_; }
    bool dirty() const { return dirty_; }

    /// Grows with every change, and goes on from the store this one replaced in its world: a
    /// reader may keep what it derived from a value for as long as this stays the same.
    uint64_t revision() const { return revision_; }
    SaveProblem saveProblem() const { return problem_; }
    /// The errno value behind saveProblem() (EACCES, ENOSPC, EROFS, …), 0 when none.
    int saveErrorCode() const { return problemCode_; }

private:
    void load();
    void stopSaving(SaveProblem problem, const StorageError& error);
    /// The value under `key` when it is of `kind`; tells the log once when it is not.
    const PrefsValue* find(std::string_view key, PrefsValue::Kind kind) const;
    void reportUnusable(std::string_view key, const PrefsValue& value) const;
    void reportRepeated(std::string_view key, const PrefsValue& value) const;
    /// Keeps the copy of the store as it was read, once; what happened goes to `line`.
    bool keepOriginal(std::string& line, int* code = nullptr) const;
    bool acceptKey(std::string_view key) const;
    /// Stores `value` under `key` unless it is already there.
    void put(std::string_view key, PrefsValue value);
    /// Room for what play may add, taken at load so that a set or a write during play
    /// allocates nothing.
    void reserve(size_t loadedBytes);
    void changed();
    void write(bool sync, bool soon = false);

    std::unique_ptr<PrefsStorage> storage_;
    Log& log_;
    PrefsValues values_;
    bool dirty_ = false;
    /// Set for good when the stored preferences must not be replaced.
    bool readOnly_ = false;
    SaveProblem problem_ = SaveProblem::None;
    int problemCode_ = 0;
    uint64_t revision_ = 0;
    float writeDelay_ = 0;
    /// Real seconds since the oldest change not yet written.
    float unsavedFor_ = 0;
    /// The revision whose write failed; the next change tries again.
    uint64_t failedRevision_ = UINT64_MAX;
    /// The text as it was read, while a value the game cannot use may still need a copy.
    mutable std::string original_;
    mutable bool copyKept_ = false;
    /// A copy was needed and could not be made: no write until it is.
    mutable bool copyOwed_ = false;
    std::string text_;
};

}  // namespace weave
