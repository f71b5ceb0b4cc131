#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/WorldServices.h"

namespace weave {

namespace {

/// What play may add to the store between two loads: keys stored for the first time, texts
/// that grow, and the saved text's growth. The game's whole store is under 1 KB.
constexpr size_t kPlayHeadroomBytes = 4096;

/// The start of a raw value, for a log line.
std::string shown(std::string_view raw) {
    constexpr size_t kShown = 40;
    return raw.size() <= kShown ? std::string(raw) : std::string(raw.substr(0, kShown)) + "…";
}

}  // namespace

Owned<PlayerPrefs> makePlayerPrefs(Owned<PrefsStorage> storage, Log& log, const PlayerPrefs* replacing) {
    return std::make_unique<PlayerPrefs>(storage.release(), log, replacing ? replacing->revision() + 1 : 1);
}
void writeChangedPrefs(PlayerPrefs& prefs, float realSeconds) { prefs.endOfFrame(realSeconds); }

PlayerPrefs::PlayerPrefs(std::unique_ptr<PrefsStorage> storage, Log& log, uint64_t firstRevision)
    : storage_(std::move(storage)), log_(log), revision_(firstRevision) {
    load();
}

void PlayerPrefs::reserve(size_t loadedBytes) {
    text_.reserve(loadedBytes + kPlayHeadroomBytes);
    // Nodes, keys and texts: four times the saved text's room covers their headers and the
    // copies a set makes before the old value is given back.
    ObjectStorage::reserve(4 * kPlayHeadroomBytes);
}

void PlayerPrefs::load() {
    values_.clear();
    if (!storage_) return;
    std::string text;
    StorageError error;
    StoredText found = storage_->read(text, error);
    reserve(found == StoredText::Found ? text.size() : 0);
    if (found == StoredText::Absent) return;
    if (found == StoredText::Unreadable) {
        stopSaving(SaveProblem::Unreadable, error);
        log_.warning("preferences: " + error.text +
                     "; playing without saving, so that they are never replaced");
        return;
    }
    std::string why = error.text;
    if (found == StoredText::Found) {
        if (parsePrefsObject(text, kMaxTextBytes, values_)) {
            original_ = std::move(text);
            return;
        }
        values_.clear();
        why = "not one JSON object";
    }
    std::string where;
    StorageError asideError;
    if (storage_->setAside(where, asideError)) {
        log_.warning("preferences could not be read (" + why + "); kept aside as " + where +
                     ", starting from defaults");
        return;
    }
    stopSaving(SaveProblem::CannotSetAside, asideError);
    log_.warning("preferences could not be read (" + why + ") and cannot be kept aside: " + asideError.text +
                 "; playing without saving, they are left as they are");
}

void PlayerPrefs::stopSaving(SaveProblem problem, const StorageError& error) {
    readOnly_ = true;
    problem_ = problem;
    problemCode_ = error.code;
}

bool PlayerPrefs::keepOriginal(std::string& line, int* code) const {
    if (copyKept_ || !storage_) return true;
    std::string where;
    StorageError error;
    if (storage_->keepCopy(original_, where, error)) {
        copyKept_ = true;
        copyOwed_ = false;
        original_.clear();
        original_.shrink_to_fit();
        line += " (the store as it was is kept as " + where + ")";
        return true;
    }
    copyOwed_ = true;
    if (code) *code = error.code;
    line += " (no copy of the store can be kept yet: " + error.text + "; nothing is saved until one is)";
    return false;
}

void PlayerPrefs::reportUnusable(std::string_view key, const PrefsValue& value) const {
    // Only what was read can be lost; the game's own values are its business.
    if (value.reported || value.raw.empty()) return;
    value.reported = true;
    std::string line = "preferences: " + std::string(key) + " holds " + shown(value.raw) +
                       ", which the game cannot use there; it reads as absent";
    keepOriginal(line);
    log_.warning(line);
}

void PlayerPrefs::reportRepeated(std::string_view key, const PrefsValue& value) const {
    if (value.reported || value.earlier.empty()) return;
    value.reported = true;
    std::string line = "preferences: " + std::string(key) + " is stored more than once; the last one is used";
    keepOriginal(line);
    log_.warning(line);
}

const PrefsValue* PlayerPrefs::find(std::string_view key, PrefsValue::Kind kind) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.kind == kind) {
        reportRepeated(key, it->second);
        return &it->second;
    }
    reportUnusable(key, it->second);
    return nullptr;
}

bool PlayerPrefs::acceptKey(std::string_view key) const {
    if (key.size() <= kMaxKeyBytes) return true;
    log_.warning("preferences: refused a key of " + std::to_string(key.size()) + " bytes (at most " +
                 std::to_string(kMaxKeyBytes) + ")");
    return false;
}

void PlayerPrefs::changed() {
    if (!dirty_) unsavedFor_ = 0;
    dirty_ = true;
    ++revision_;
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.count(key) != 0; }

bool PlayerPrefs::hasInt(std::string_view key) const { return find(key, PrefsValue::Kind::Int) != nullptr; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
    const PrefsValue* v = find(key, PrefsValue::Kind::Int);
    return v ? static_cast<int>(v->number) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    PrefsValue v;
    v.kind = PrefsValue::Kind::Int;
    v.number = value;
    put(key, std::move(v));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* v = find(key, PrefsValue::Kind::Text);
    return std::string(v ? std::string_view(v->text) : defaultValue);
}

const PrefsText* PlayerPrefs::findString(std::string_view key) const {
    const PrefsValue* v = find(key, PrefsValue::Kind::Text);
    return v ? &v->text : nullptr;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (value.size() > kMaxTextBytes) {
        log_.warning("preferences: refused " + std::to_string(value.size()) + " bytes under " +
                     std::string(key) + " (at most " + std::to_string(kMaxTextBytes) +
                     "); the stored value is unchanged");
        return;
    }
    // The same text again is no change, and is not copied to find that out.
    if (const PrefsValue* old = find(key, PrefsValue::Kind::Text); old && old->text == value) return;
    PrefsValue v;
    v.kind = PrefsValue::Kind::Text;
    v.text.assign(value);
    put(key, std::move(v));
}

void PlayerPrefs::put(std::string_view key, PrefsValue value) {
    if (!acceptKey(key)) return;
    auto it = values_.find(key);
    if (it != values_.end()) {
        const PrefsValue& old = it->second;
        if (old.kind == value.kind && old.number == value.number && old.text == value.text) return;
        // What the game replaces without having been able to use it is copied first.
        if (old.kind != value.kind) reportUnusable(key, old);
        // The earlier members of a repeated key go once the game sets it: the copy holds them.
        reportRepeated(key, old);
        value.rawKey = std::move(it->second.rawKey);  // the key's own bytes stay as they were read
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    changed();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void PlayerPrefs::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed();
}

void PlayerPrefs::write(bool sync, bool soon) {
    if (readOnly_ || !storage_) return;
    if (copyOwed_) {
        std::string line = "preferences: a copy of the store as it was read is owed";
        int code = 0;
        if (!keepOriginal(line, &code)) {
            failedRevision_ = revision_;
            if (problem_ != SaveProblem::CannotKeepCopy) log_.warning(line);
            problem_ = SaveProblem::CannotKeepCopy;
            problemCode_ = code;
            return;
        }
        log_.info(line);
    }
    text_.clear();
    appendPrefsObject(text_, values_);
    // Grown ahead by a whole headroom once half of it is used, so that the writes after this
    // one fit without growing a byte at a time.
    if (text_.capacity() - text_.size() < kPlayHeadroomBytes / 2)
        text_.reserve(text_.size() + kPlayHeadroomBytes);
    StorageError error;
    if (!(soon ? storage_->writeSoon(text_, error) : storage_->write(text_, sync, error))) {
        failedRevision_ = revision_;
        // Named once; the notice on the title menu stays until a write succeeds.
        if (problem_ != SaveProblem::CannotWrite)
            log_.warning("preferences could not be written: " + error.text + "; progress is not being saved");
        problem_ = SaveProblem::CannotWrite;
        problemCode_ = error.code;
        return;
    }
    if (problem_ == SaveProblem::CannotWrite || problem_ == SaveProblem::CannotKeepCopy) {
        log_.info("preferences are being saved again");
        problem_ = SaveProblem::None;
        problemCode_ = 0;
    }
    dirty_ = false;
    failedRevision_ = UINT64_MAX;
}

void PlayerPrefs::Save() { write(true); }

void PlayerPrefs::handOver(bool save) {
    if (save && dirty_) write(true);
    readOnly_ = true;
}

void PlayerPrefs::endOfFrame(float realSeconds) {
    // A store that could not be written is tried again on its next change, not every frame.
    if (!dirty_ || revision_ == failedRevision_) return;
    if (writeDelay_ > 0) {
        unsavedFor_ += realSeconds;
        if (unsavedFor_ < writeDelay_) return;
        write(false, true);
        return;
    }
    write(false);
}

}  // namespace weave
