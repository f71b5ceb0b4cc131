#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace weave {

namespace fs = std::filesystem;

// --- file storage ----------------------------------------------------------------------

FilePrefsStorage::FilePrefsStorage(std::string dir) : dir_(std::move(dir)), path_((fs::path(dir_) / "prefs.json").string()) {}

bool FilePrefsStorage::read(std::string& out) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool FilePrefsStorage::write(const std::string& text, bool sync) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (sync) ::fsync(fd);
    if (::close(fd) != 0 || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (sync) {
        // The rename itself lives in the folder: sync that too.
        int dfd = ::open(dir_.c_str(), O_RDONLY);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

std::string FilePrefsStorage::quarantine() {
    std::string aside = path_ + ".corrupt";
    std::error_code ec;
    fs::rename(path_, aside, ec);
    return aside;
}

// --- store -----------------------------------------------------------------------------

PlayerPrefs::PlayerPrefs(std::unique_ptr<PrefsStorage> storage, Log& log) : storage_(std::move(storage)), log_(log) {
    load();
}

void PlayerPrefs::load() {
    values_.clear();
    std::string text;
    if (!storage_ || !storage_->read(text)) return;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::string aside = storage_->quarantine();
        log_.warning("preferences could not be read; kept aside as " + aside + ", starting from defaults");
        return;
    }
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer())
            values_[key] = v.get<int64_t>();
        else if (v.is_string())
            values_[key] = v.get<std::string>();
        // Other kinds (floats, lists) are not ours: they read as absent and are dropped.
    }
}

std::string PlayerPrefs::serialize() const {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int64_t>(&v))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(v);
    }
    return doc.dump();
}

bool PlayerPrefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* i = std::get_if<int64_t>(&it->second);
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(*i);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    values_[key] = static_cast<int64_t>(value);
    dirty_ = true;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

const std::string* PlayerPrefs::FindString(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void PlayerPrefs::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

void PlayerPrefs::Save() {
    if (!storage_) return;
    if (!storage_->write(serialize(), true)) {
        log_.warning("preferences could not be written");
        return;
    }
    dirty_ = false;
}

void PlayerPrefs::endOfFrame() {
    if (!dirty_ || !storage_) return;
    if (!storage_->write(serialize(), false)) {
        log_.warning("preferences could not be written");
        return;
    }
    dirty_ = false;
}

}  // namespace weave
