/*
 * Keeps one prefs.json in a folder and turns the errno results of the file operations into a
 * StorageError with readable text. Natively, a background thread takes texts from writeSoon
 * through a single slot: `waiting` is filled under the mutex, swapped into `writing` and written
 * out with the lock released. A background failure is remembered and returned by a later
 * writeSoon. write, setAside and keepCopy call settle first, so that an older queued text cannot
 * land after them. On the web there is no thread, and writeSoon writes at once.
 */
#include "engine/platform/FilePrefsStorage.h"

#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "engine/platform/FileOps.h"
#include "engine/platform/Files.h"

namespace weave {

namespace {
void fail(StorageError& error, int code, const std::string& what) {
    error.code = code;
    error.text = what + " (" + std::strerror(code) + ")";
}
}  // namespace

#if !defined(__EMSCRIPTEN__)
struct FilePrefsStorage::Writer {
    /// Room kept for the texts, so that handing one over takes no heap memory during play.
    static constexpr size_t kRoom = 64 * 1024;

    explicit Writer(std::string path) : path(std::move(path)) {
        waiting.reserve(kRoom);
        writing.reserve(kRoom);
        // Started in the body, once the mutex, the conditions and the flags that run() uses are
        // constructed.
        thread = std::thread([this] { run(); });
    }
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();  // after the last write handed over
    }
    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return hasWaiting || stop; });
            // Tests hasWaiting rather than stop: a text handed over before the destructor set stop
            // is still written, and the thread ends on the next pass.
            if (!hasWaiting) return;
            // The swap trades buffers without copying, and both keep their reserved room. From
            // here `writing` belongs to this thread, so replaceFile can read it unlocked while
            // writeSoon fills `waiting`.
            writing.swap(waiting);
            hasWaiting = false;
            // Set under the same lock that cleared hasWaiting, so that settle cannot see both
            // false while the text is still unwritten.
            busy = true;
            lock.unlock();
            int err = 0;
            const bool ok = replaceFile(path, writing.data(), writing.size(), false, err);
            lock.lock();
            busy = false;
            if (!ok) failure = err;
            idle.notify_all();
        }
    }

    const std::string path;
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::string waiting, writing;
    bool hasWaiting = false, busy = false, stop = false;
    /// The errno value of the last background write that failed, until it is reported.
    int failure = 0;
    std::thread thread;
};
#else
struct FilePrefsStorage::Writer {};
#endif

// The thread starts with the store, at load: a run's first hand-over allocates nothing.
FilePrefsStorage::FilePrefsStorage(const std::string& dir) : path_(joinPath(dir, "prefs.json")) {
#if !defined(__EMSCRIPTEN__)
    writer_ = std::make_unique<Writer>(path_);
#endif
}

// Defined here because unique_ptr needs the complete Writer to delete it, and the header only
// declares that type.
FilePrefsStorage::~FilePrefsStorage() = default;

void FilePrefsStorage::settle() {
#if !defined(__EMSCRIPTEN__)
    if (!writer_) return;
    std::unique_lock<std::mutex> lock(writer_->mutex);
    writer_->idle.wait(lock, [this] { return !writer_->hasWaiting && !writer_->busy; });
#endif
}

bool FilePrefsStorage::writeSoon(const std::string& text, StorageError& error) {
#if !defined(__EMSCRIPTEN__)
    {
        std::lock_guard<std::mutex> lock(writer_->mutex);
        // A remembered failure ends this call before its own text is queued, so false means that
        // the text was not taken.
        if (int err = writer_->failure) {
            // Told now; the store tries again on its next change.
            writer_->failure = 0;
            fail(error, err, path_ + " cannot be written");
            return false;
        }
        writer_->waiting.assign(text);  // an older text still waiting is simply replaced
        writer_->hasWaiting = true;
    }
    writer_->wake.notify_one();
    return true;
#else
    return write(text, false, error);
#endif
}

StoredText FilePrefsStorage::read(std::string& out, StorageError& error) {
    int err = 0;
    switch (readRegularFile(path_, kMaxFileBytes, out, err)) {
        case FileRead::Absent: return StoredText::Absent;
        case FileRead::Read: return StoredText::Found;
        case FileRead::NotRegular:
            error = {EINVAL, path_ + " is not a regular file"};
            return StoredText::Unusable;
        case FileRead::TooLarge:
            error = {EFBIG, path_ + " is larger than " + std::to_string(kMaxFileBytes) + " bytes"};
            return StoredText::Unusable;
        case FileRead::Failed: break;
    }
    fail(error, err, path_ + " cannot be read");
    return StoredText::Unreadable;
}

bool FilePrefsStorage::write(const std::string& text, bool sync, StorageError& error) {
    settle();
#if !defined(__EMSCRIPTEN__)
    // Needs no lock: settle left the thread idle, and only another writeSoon from the caller's
    // side could give it work.
    if (writer_) writer_->failure = 0;  // this write says how writing goes now
#endif
    int err = 0;
    if (replaceFile(path_, text.data(), text.size(), sync, err)) return true;
    fail(error, err, path_ + " cannot be written");
    return false;
}

bool FilePrefsStorage::setAside(std::string& where, StorageError& error) {
    settle();
    int err = 0;
    if (moveAside(path_, where, err)) return true;
    fail(error, err, path_ + " cannot be moved aside");
    return false;
}

bool FilePrefsStorage::keepCopy(const std::string& text, std::string& where, StorageError& error) {
    settle();
    int err = 0;
    if (writeAside(path_, text.data(), text.size(), where, err)) return true;
    fail(error, err, "no copy of " + path_ + " can be kept");
    return false;
}

int FilePrefsStorage::removeStaleTemporaries(const std::string& dir) {
    return weave::removeStaleTemporaries(joinPath(dir, "prefs.json"));
}

}  // namespace weave
