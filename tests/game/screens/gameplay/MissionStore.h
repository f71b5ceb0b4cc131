#pragma once
// A preference store for the features' tests: it starts from a given text, keeps what was
// synced last, and counts the copies the store keeps aside of a text it could not wholly use.

#include <string>

#include "engine/platform/PrefsStorage.h"

struct MissionStoreState {
    std::string stored;
    std::string synced;
    int syncs = 0;
    int copiesKept = 0;
};

class MissionStore : public weave::PrefsStorage {
public:
    explicit MissionStore(MissionStoreState& s) : s_(s) {}
    weave::StoredText read(std::string& out, weave::StorageError&) override {
        if (s_.stored.empty()) return weave::StoredText::Absent;
        out = s_.stored;
        return weave::StoredText::Found;
    }
    bool write(const std::string& text, bool sync, weave::StorageError&) override {
        s_.stored = text;
        if (sync) {
            ++s_.syncs;
            s_.synced = text;
        }
        return true;
    }
    bool setAside(std::string&, weave::StorageError&) override { return false; }
    bool keepCopy(const std::string&, std::string& where, weave::StorageError&) override {
        ++s_.copiesKept;
        where = "prefs.json.copy";
        return true;
    }

private:
    MissionStoreState& s_;
};
