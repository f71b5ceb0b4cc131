/*
 * Gives a world its desktop services: where data is kept, the local time, sharing, web addresses
 * and screenshots. A screenshot request is only queued during the frame; finishFrame() writes it
 * once the picture can be read. openUrl() starts a child process and records it in children_,
 * which later calls, the end of a frame and the destructor go through to collect those that have
 * ended. Messages go to the world's log, or to stderr while none is attached.
 */
#include "engine/backends/desktop/DesktopPlatform.h"

#include <GLFW/glfw3.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

// Handed to posix_spawnp() so that the child gets this process's environment, with the display
// variables it needs.
extern char** environ;

namespace weave {

namespace fs = std::filesystem;

namespace {
/// 100-nanosecond ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
// One second holds ten million ticks of 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10000000LL;
}  // namespace

DesktopPlatform::DesktopPlatform(GLFWwindow* window, std::string dataDir)
    : window_(window), dataDir_(std::move(dataDir)) {}

DesktopPlatform::~DesktopPlatform() {
    // Browsers that xdg-open started stay open; only the finished children are collected.
    reapChildren();
}

// --- rules ----------------------------------------------------------------------------------

std::string DesktopPlatform::resolveDataDirectory(const std::string& flag, const EnvLookup& env) {
    // Turns an unset variable into an empty string, as a std::string must not be built from null.
    auto set = [&](const char* name) -> std::string {
        const char* v = env(name);
        return v ? std::string(v) : std::string();
    };
    if (!flag.empty()) return flag;
    if (std::string dir = set("WEAVE_DATA_DIR"); !dir.empty()) return dir;
    // A relative path here is ignored, as the XDG base directory rules ask, and HOME is tried
    // next. "/data" gives "/data/weave".
    if (std::string xdg = set("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return (fs::path(xdg) / "weave").string();
    if (std::string home = set("HOME"); !home.empty())
        return (fs::path(home) / ".local/share/weave").string();
    // Empty tells the caller that nothing named a place.
    return {};
}

LocalClock DesktopPlatform::clockAt(int64_t unixSeconds, int64_t nanoseconds) {
    const int64_t ticks = clockTicksFromUnix(unixSeconds, nanoseconds);
    // The zone at the moment the ticks name, so that a clock past the calendar's end asks
    // about a moment that exists.
    std::time_t seconds = static_cast<std::time_t>((ticks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    // tm_gmtoff is in seconds east of UTC: two hours ahead is 7200, or 72000000000 ticks. When the
    // conversion fails the offset is 0, which means UTC.
    int64_t offset =
        localtime_r(&seconds, &local) ? static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond : 0;
    return {ticks, offset};
}

LocalClock DesktopPlatform::now() {
    // The system's wall clock, which can jump when it is set; tickCount() uses the steady clock
    // instead.
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return clockAt(static_cast<int64_t>(ts.tv_sec), static_cast<int64_t>(ts.tv_nsec));
}

std::string DesktopPlatform::clipboardText(const ShareRequest& request) {
    std::string text = request.text;
    // Text that already holds the address is left alone. Otherwise the address goes on a line of
    // its own, or stands alone when there is no text.
    if (!request.url.empty() && text.find(request.url) == std::string::npos) {
        if (!text.empty()) text += '\n';
        text += request.url;
    }
    return text;
}

// --- services -------------------------------------------------------------------------------

std::string DesktopPlatform::persistentDataPath() {
    std::error_code ec;
    // The overload with an error code does not throw: the path is returned even when the directory
    // could not be made. One that exists already is no error.
    fs::create_directories(dataDir_, ec);
    return dataDir_;
}

int32_t DesktopPlatform::tickCount() {
    // Passes the largest int32_t after about 24.9 days and goes on from the most negative value.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                  .count();
    // Wraps like the 32-bit counter it stands for.
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void DesktopPlatform::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void DesktopPlatform::captureScreenshot(const std::string& path) { screenshots_.request(path); }

bool DesktopPlatform::openUrl(const std::string& url) {
    // Tested before any process starts, because xdg-open would also open files and other kinds of
    // address.
    if (!isWebAddress(url)) {
        warning("refused to open '" + url + "': only http and https addresses open");
        return false;
    }
    reapChildren();
    // The address is argv[1] of xdg-open itself: no shell parses it, whatever it holds.
    std::string program = "xdg-open";
    // The list must end in null. The cast only fits the function's signature, which takes
    // non-const pointers.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Gives the child an empty input, so it cannot read from the terminal this program runs in.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Searches PATH, and returns the error number itself instead of setting errno.
    int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        warning("could not open " + url + ": xdg-open did not start (" + std::strerror(err) + ")");
        return false;
    }
    // Kept so that reapChildren() can wait for it; an ended child stays a zombie until then.
    children_.push_back(pid);
    info("opening " + url);
    return true;
}

void DesktopPlatform::share(const ShareRequest& request) {
    std::string line =
        "share: title '" + request.title + "', text '" + request.text + "', address '" + request.url + "'";
    if (!request.filePath.empty()) line += ", image " + request.filePath;
    if (!request.targetPackage.empty()) line += ", for " + request.targetPackage;
    std::string clip = clipboardText(request);
    if (window_ && !clip.empty()) {
        glfwSetClipboardString(window_, clip.c_str());
        line += " (copied to the clipboard)";
    }
    info(line);
}

// --- end of frame ---------------------------------------------------------------------------

void DesktopPlatform::finishFrame(const FrameReader& readFrame) {
    screenshots_.writeFrom(readFrame, [this](const std::string& text) { warning(text); });
    if (!children_.empty()) reapChildren();
}

void DesktopPlatform::reapChildren() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        // WNOHANG makes this return at once: 0 while the child runs, its pid once it has ended, -1
        // on an error. An error drops the entry too, so it is not asked about again.
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == 0) {
            ++it;
            continue;
        }
        if (r == *it && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            warning("xdg-open ended with status " + std::to_string(WEXITSTATUS(status)));
        // erase() returns the next entry, so the loop does not step forward itself.
        it = children_.erase(it);
    }
}

void DesktopPlatform::info(const std::string& text) {
    // The platform can be in use before DesktopBackend::attach() gives it the world's log.
    if (log_)
        log_->info(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void DesktopPlatform::warning(const std::string& text) {
    if (log_)
        log_->warning(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace weave
