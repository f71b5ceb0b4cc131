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

FilePrefsStorage::FilePrefsStorage(std::string dir)
    : dir_(std::move(dir)), path_((fs::path(dir_) / "prefs.json").string()), tmpPath_(path_ + ".tmp") {}

bool FilePrefsStorage::read(std::string& out) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool FilePrefsStorage::write(const std::string& text, bool sync) {
    const char* tmp = tmpPath_.c_str();
    int fd = ::open(tmp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        // The folder may not exist yet (first save, or removed under us).
        std::error_code ec;
        fs::create_directories(dir_, ec);
        fd = ::open(tmp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (sync) ::fsync(fd);
    if (::close(fd) != 0 || std::rename(tmp, path_.c_str()) != 0) {
        ::unlink(tmp);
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

namespace {

void appendJsonString(std::string& out, const std::string& v) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (unsigned char c : v) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

void appendInt(std::string& out, int64_t v) {
    char buf[24];
    int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    out.append(buf, static_cast<size_t>(n));
}

}  // namespace

const std::string& PlayerPrefs::serialize() {
    text_.clear();
    text_ += '{';
    bool first = true;
    for (auto& [key, v] : values_) {
        if (!first) text_ += ',';
        first = false;
        appendJsonString(text_, key);
        text_ += ':';
        if (auto* i = std::get_if<int64_t>(&v))
            appendInt(text_, *i);
        else
            appendJsonString(text_, std::get<std::string>(v));
    }
    text_ += '}';
    return text_;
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
        if (!warnedWrite_) log_.warning("preferences could not be written");
        warnedWrite_ = true;
        return;
    }
    warnedWrite_ = false;
    dirty_ = false;
}

void PlayerPrefs::endOfFrame() {
    if (!dirty_ || !storage_) return;
    // A store that cannot be written is tried again each frame, but named only once.
    if (!storage_->write(serialize(), false)) {
        if (!warnedWrite_) log_.warning("preferences could not be written");
        warnedWrite_ = true;
        return;
    }
    warnedWrite_ = false;
    dirty_ = false;
}

}  // namespace weave
