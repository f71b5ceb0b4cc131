#include "engine/platform/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace weave {

namespace {

/// Candidate temporary names tried before giving up (all taken means something is wrong).
constexpr int kTempAttempts = 64;
/// The highest number a set-aside copy takes; a series planted up to it is full.
constexpr int kLastAsideNumber = 999999999;
/// Bytes compared against the newest copy; the store's own file is at most 1 MiB.
constexpr size_t kCompareBytes = size_t{1} << 20;

bool writeAll(int fd, const void* data, size_t size, int& err) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

/// Creates a new file at `path`, never through a link and never one that exists.
int createNew(const char* path, int& err) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) err = errno;
    return fd;
}

/// Writes the texts and numbers one after another into `buf`, closed by a NUL; false when
/// they do not fit. (No printf: the web build then carries none of its number code.)
struct NameParts {
    std::string_view text;
    int number = -1;
};
bool joinName(char* buf, size_t size, std::initializer_list<NameParts> parts) {
    char* at = buf;
    char* end = buf + size;
    for (const NameParts& part : parts) {
        if (static_cast<size_t>(end - at) <= part.text.size()) return false;
        at = std::copy(part.text.begin(), part.text.end(), at);
        if (part.number >= 0) {
            auto [next, ec] = std::to_chars(at, end, part.number);
            if (ec != std::errc{}) return false;
            at = next;
        }
    }
    if (at == end) return false;
    *at = '\0';
    return true;
}

bool asideName(const std::string& path, int i, char* buf, size_t size) {
    const std::string_view name = path.c_str();
    return i == 0 ? joinName(buf, size, {{name}, {".corrupt"}})
                  : joinName(buf, size, {{name}, {".corrupt.", i}});
}

/// 16 hex digits from the system's random source, or, where it has none, from the clock, the
/// process id and a count mixed together.
void randomSuffix(char (&out)[17]) {
    uint64_t v = 0;
    if (::getentropy(&v, sizeof v) != 0) {
        static thread_local uint64_t count = 0;  // only where the system gives no entropy
        timespec ts{};
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        v = static_cast<uint64_t>(ts.tv_sec) * 1000000007u + static_cast<uint64_t>(ts.tv_nsec) +
            (static_cast<uint64_t>(::getpid()) << 40) + ++count * 0x9E3779B97F4A7C15ull;
        v ^= v >> 31;
        v *= 0xBF58476D1CE4E5B9ull;
        v ^= v >> 29;
    }
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) out[i] = hex[(v >> (4 * i)) & 15];
    out[16] = '\0';
}

/// The file name part of `path`.
std::string_view baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

/// The numbers of the set-aside copies beside `path`, lowest first (`.corrupt` is 0).
std::vector<int> asideNumbers(const std::string& path) {
    std::vector<int> numbers;
    DIR* d = ::opendir(folderOf(path).c_str());
    if (!d) return numbers;
    const std::string prefix = std::string(baseName(path)) + ".corrupt";
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        name.remove_prefix(prefix.size());
        if (name.empty()) {
            numbers.push_back(0);
            continue;
        }
        if (name[0] != '.' || name.size() < 2 || name.size() > 10 || name[1] == '0') continue;
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc{} && end == name.data() + name.size() && n > 0) numbers.push_back(n);
    }
    ::closedir(d);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

/// Whether the regular file `name` holds exactly these bytes.
bool holdsBytes(const char* name, const void* data, size_t size) {
    std::string found;
    int err = 0;
    return readRegularFile(name, size, found, err) == FileRead::Read && found.size() == size &&
           std::equal(found.begin(), found.end(), static_cast<const char*>(data));
}

/// Removes the oldest copies until `numbers` (which now includes the newest) keeps the allowed few.
void pruneAside(const std::string& path, std::vector<int>& numbers) {
    char name[PATH_MAX];
    while (numbers.size() > static_cast<size_t>(kKeptAsideCopies)) {
        if (asideName(path, numbers.front(), name, sizeof name)) ::unlink(name);  // a folder stays
        numbers.erase(numbers.begin());
    }
}

bool syncFolderAt(const char* dir, int& err) {
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) err = errno;
    ::close(fd);
    return ok;
}

/// Renames without replacing: fails with EEXIST when `to` is taken.
int renameNoReplace(const char* from, const char* to) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system without the atomic form: look first (a race here needs a second writer,
    // which the folder lock keeps out).
    struct stat st {};
    if (::lstat(to, &st) == 0) return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
}

/// Syncs the folder holding `path`, its name built on the stack: a synced save at a game
/// over must not go to the heap.
bool syncFolderOf(const std::string& path, int& err) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return syncFolderAt(".", err);
    char dir[PATH_MAX];
    const std::string_view folder =
        slash == 0 ? std::string_view("/") : std::string_view(path).substr(0, slash);
    if (!joinName(dir, sizeof dir, {{folder}})) {
        err = ENAMETOOLONG;
        return false;
    }
    return syncFolderAt(dir, err);
}

}  // namespace

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool makeFolders(const std::string& dir, int& err) {
    if (dir.empty()) {
        err = ENOENT;
        return false;
    }
    std::string part;
    part.reserve(dir.size());
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || (dir[i] == '/' && i > 0)) {
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                err = errno;
                return false;
            }
        }
        if (i < dir.size()) part += dir[i];
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err = ENOTDIR;
        return false;
    }
    return true;
}

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& out, int& err) {
    // Non-blocking: opening a FIFO must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        // A path through a plain file leads nowhere: nothing is stored there.
        if (err == ENOENT || err == ENOTDIR) return FileRead::Absent;
        // A link that loops, or a socket, holds no file of ours.
        if (err == ELOOP || err == ENXIO) return FileRead::NotRegular;
        return FileRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        err = errno;
        ::close(fd);
        return FileRead::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileRead::NotRegular;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return FileRead::TooLarge;
    }
    out.clear();
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            ::close(fd);
            return FileRead::Failed;
        }
        if (n == 0) break;
        // The file may grow while it is read: the bound holds for what is read too.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return FileRead::TooLarge;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return FileRead::Read;
}

bool replaceFile(const std::string& path, const void* data, size_t size, bool sync, int& err) {
    char tmp[PATH_MAX];
    int fd = -1;
    bool madeFolder = false;
    for (int i = 0; i < kTempAttempts && fd < 0; ++i) {
        char suffix[17];
        randomSuffix(suffix);
        if (!joinName(tmp, sizeof tmp, {{path.c_str()}, {".tmp-"}, {suffix}})) {
            err = ENAMETOOLONG;
            return false;
        }
        fd = createNew(tmp, err);
        if (fd >= 0) break;
        if (err == ENOENT && !madeFolder) {
            // The folder may not exist yet (first save, or removed under us).
            madeFolder = true;
            if (!makeFolders(folderOf(path), err)) return false;
            --i;
            continue;
        }
        if (err != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size, err);
    if (ok && sync && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(tmp, path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp);
        return false;
    }
    return !sync || syncFolderOf(path, err);
}

bool moveAside(const std::string& path, std::string& aside, int& err) {
    std::vector<int> numbers = asideNumbers(path);
    char name[PATH_MAX];
    // The same bytes as the newest copy are kept already: the file itself can go.
    std::string bytes;
    int readErr = 0;
    if (!numbers.empty() && asideName(path, numbers.back(), name, sizeof name) &&
        readRegularFile(path, kCompareBytes, bytes, readErr) == FileRead::Read &&
        holdsBytes(name, bytes.data(), bytes.size())) {
        if (::unlink(path.c_str()) != 0) {
            err = errno;
            return false;
        }
        aside = name;
        int syncErr = 0;
        syncFolderOf(path, syncErr);
        return true;
    }
    for (int i = numbers.empty() ? 0 : numbers.back() + 1; i <= kLastAsideNumber; ++i) {
        if (!asideName(path, i, name, sizeof name)) {
            err = ENAMETOOLONG;
            return false;
        }
        err = renameNoReplace(path.c_str(), name);
        if (err == EEXIST) continue;  // taken since the folder was read
        if (err != 0) return false;
        aside = name;
        numbers.push_back(i);
        pruneAside(path, numbers);
        int syncErr = 0;
        syncFolderOf(path, syncErr);
        return true;
    }
    err = EEXIST;
    return false;
}

bool writeAside(const std::string& path, const void* data, size_t size, std::string& aside, int& err) {
    std::vector<int> numbers = asideNumbers(path);
    char name[PATH_MAX];
    if (!numbers.empty() && asideName(path, numbers.back(), name, sizeof name) &&
        holdsBytes(name, data, size)) {
        aside = name;
        return true;
    }
    for (int i = numbers.empty() ? 0 : numbers.back() + 1; i <= kLastAsideNumber; ++i) {
        if (!asideName(path, i, name, sizeof name)) {
            err = ENAMETOOLONG;
            return false;
        }
        int fd = createNew(name, err);
        if (fd < 0) {
            if (err == EEXIST) continue;
            return false;
        }
        bool ok = writeAll(fd, data, size, err);
        if (ok && ::fsync(fd) != 0) {
            err = errno;
            ok = false;
        }
        if (::close(fd) != 0 && ok) {
            err = errno;
            ok = false;
        }
        if (!ok || !syncFolderOf(path, err)) {
            ::unlink(name);
            return false;
        }
        aside = name;
        numbers.push_back(i);
        pruneAside(path, numbers);
        return true;
    }
    err = EEXIST;
    return false;
}

int removeStaleTemporaries(const std::string& path) {
    DIR* d = ::opendir(folderOf(path).c_str());
    if (!d) return 0;
    const std::string prefix = std::string(baseName(path)) + ".tmp";
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        if (name.size() != prefix.size() && name[prefix.size()] != '-') continue;
        // unlinkat on a link removes the link; a folder at the name is no file of ours.
        if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

}  // namespace weave
