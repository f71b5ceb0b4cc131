/*
 * Checks the desktop platform layer against real files, environment variables and a child process.
 * The data directory, clock and clipboard rules are static functions, tested from tables of inputs
 * and expected results; opening an address and saving screenshots need a DesktopPlatform that
 * works in a temporary folder. TempDir and ScopedEnv undo their changes when they go out of scope,
 * so a test leaves the folder tree and the environment as it found them. The environment belongs
 * to the whole process, so tests that change it must not run side by side in threads.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/backends/desktop/DesktopPlatform.h"

namespace fs = std::filesystem;
using weave::DesktopPlatform;

namespace {

// Owns a new folder and deletes it with all its contents. Declare it before whatever uses the
// folder, since locals are destroyed in reverse order and the folder should go last.
class TempDir {
public:
    TempDir() {
        // A writable array rather than a string literal, because mkdtemp() replaces the X
        // characters in place.
        char tmpl[] = "/tmp/weave-desktoptest-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string path;
};

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv() may not survive the setenv()
        // below. The flag keeps a variable that was set but empty apart from one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        // The C library keeps the time zone it has parsed; this makes a change of TZ take effect
        // now.
        tzset();
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
        tzset();
    }

private:
    std::string name_, old_;
    bool hadOld_ = false;
};

}  // namespace

// First match wins: the flag, then WEAVE_DATA_DIR, both used as they are, then XDG_DATA_HOME with
// /weave added, then HOME with /.local/share/weave. An empty variable counts as unset, and with
// nothing to go on the result is empty.
TEST(DesktopPlatformTest, DataDirectoryFollowsFlagThenEnvironment) {
    struct Case {
        const char* flag;
        std::map<std::string, std::string> env;
        const char* expected;
    };
    const Case cases[] = {
        {"/flag", {{"WEAVE_DATA_DIR", "/weave"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/flag"},
        {"", {{"WEAVE_DATA_DIR", "/weave"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/weave"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/weave"},
        // A relative or empty XDG_DATA_HOME is to be ignored.
        {"", {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/weave"},
        {"",
         {{"XDG_DATA_HOME", ""}, {"WEAVE_DATA_DIR", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/weave"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        // Stands in for getenv(), so the table never touches the real environment. Like getenv()
        // it gives null for a missing name and an empty string for an empty one.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DesktopPlatform::resolveDataDirectory(c.flag, env), c.expected)
            << "flag '" << c.flag << "'";
    }
}

TEST(DesktopPlatformTest, ClockGivesTicksAndTheZoneOffsetOfThatMoment) {
    // A tick is 100 nanoseconds, so an hour is 3600 x 10,000,000 ticks.
    constexpr int64_t kTicksPerHour = 36000000000LL;
    // 2026-12-22 00:00 UTC: 639 334 944 000 000 000 ticks since 0001-01-01.
    const int64_t winter = 1797897600, summer = 1782907200;  // and 2026-07-01 12:00 UTC
    struct Case {
        const char* tz;
        int64_t when;
        int64_t offsetTicks;
    };
    // POSIX zone strings count hours west of Greenwich, so -5:30 is a zone ahead of UTC and EST5
    // one behind it. The two dates in the same zone show that daylight saving is judged by the
    // moment passed in, not by today.
    const Case cases[] = {
        {"UTC0", winter, 0},
        {"<+0530>-5:30", winter, kTicksPerHour * 11 / 2},
        {"EST5EDT,M3.2.0,M11.1.0", winter, -5 * kTicksPerHour},
        {"EST5EDT,M3.2.0,M11.1.0", summer, -4 * kTicksPerHour},
    };
    for (const Case& c : cases) {
        ScopedEnv tz("TZ", c.tz);
        weave::LocalClock clock = DesktopPlatform::clockAt(c.when);
        EXPECT_EQ(clock.offsetTicks, c.offsetTicks) << c.tz;
    }
    EXPECT_EQ(DesktopPlatform::clockAt(winter).utcTicks, 639334944000000000LL);
    // Half a second is 5,000,000 ticks.
    EXPECT_EQ(DesktopPlatform::clockAt(winter, 500000000).utcTicks, 639334944005000000LL);
}

// INT64_MAX seconds times ten million does not fit in 64 bits, so the range has to be limited
// before the multiplication. Results are held between tick 0 and kLastClockTick, and a single
// nanosecond below zero rounds down to the tick before.
TEST(DesktopPlatformTest, ClockReadsFrom1970To9999WithoutWrapping) {
    ScopedEnv tz("TZ", "UTC0");
    struct Case {
        int64_t seconds, nanoseconds;
        int64_t ticks;
    };
    const Case cases[] = {
        {0, 0, 621355968000000000LL},                                   // 1970-01-01
        {9224286393LL, 0, 621355968000000000LL + 92242863930000000LL},  // 2262-04-12: past 64-bit nanoseconds
        {253402300799LL, 999999999, weave::kLastClockTick},             // 9999-12-31 23:59:59.9999999
        {253402300800LL, 0, weave::kLastClockTick},                     // after it: held there
        {INT64_MAX, 999999999, weave::kLastClockTick},
        {0, -1, 621355967999999999LL},  // a fraction below zero borrows a second
        {INT64_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopPlatform::clockAt(c.seconds, c.nanoseconds).utcTicks, c.ticks) << c.seconds;
        EXPECT_EQ(DesktopPlatform::clockAt(c.seconds, c.nanoseconds).offsetTicks, 0) << c.seconds;
    }
}

// Text and address are joined by a line break, unless one of them is empty or the text already
// contains the address.
TEST(DesktopPlatformTest, ShareCopiesTextAndAddress) {
    struct Case {
        const char* text;
        const char* url;
        const char* clipboard;
    };
    for (Case c :
         {Case{"I drove 01:15", "https://example.org/g", "I drove 01:15\nhttps://example.org/g"},
          Case{"see https://example.org/g now", "https://example.org/g", "see https://example.org/g now"},
          Case{"", "https://example.org/g", "https://example.org/g"}, Case{"only text", "", "only text"}}) {
        weave::ShareRequest r;
        r.text = c.text;
        r.url = c.url;
        EXPECT_EQ(DesktopPlatform::clipboardText(r), c.clipboard);
    }
}

// The address reaches xdg-open as its one argument, byte for byte: no shell ever reads it, so
// `$(...)`, `;` and quotes in an address do nothing.
TEST(DesktopPlatformTest, OpenUrlPassesTheAddressAsOneArgumentAndRefusesTheRest) {
    TempDir dir;
    std::string out = dir.path + "/args";
    std::string fake = dir.path + "/xdg-open";
    // The script writes the argument count and then one argument a line. It writes to a temporary
    // name and renames it, so once the file exists its contents are complete.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out << ".tmp' && mv '" << out
                        << ".tmp' '" << out << "'\n";
    chmod(fake.c_str(), 0755);
    // The fake opener's folder comes first, so it is found ahead of an installed one; the system
    // folders stay because the script needs mv.
    ScopedEnv path("PATH", (dir.path + ":/usr/bin:/bin").c_str());

    DesktopPlatform platform(nullptr, dir.path + "/data");
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "http:///x", "ftp://x"})
        EXPECT_FALSE(platform.openUrl(refused)) << refused;

    // A shell would expand ${IFS} to white space and run touch, leaving a file named pwned.
    // Written this way the address contains no literal space, which openUrl() refuses.
    const std::string url = "https://example.org/a;b?q=$(touch${IFS}pwned)&r='x'`id`";
    ASSERT_TRUE(platform.openUrl(url));
    // The opener runs on its own; a loaded machine may start it late.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !fs::exists(out) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(dir.path + "/pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

// captureScreenshot() only notes the path; finishFrame() asks its callback for the pixels and
// writes the file, creating the folder if needed. PNG loses nothing, so the bytes can be compared
// exactly, and the differing rows would expose an image written upside down.
TEST(DesktopPlatformTest, ScreenshotsAreWrittenFromTheDrawnFrameAtTheEndOfTheFrame) {
    TempDir dir;
    DesktopPlatform platform(nullptr, dir.path);
    std::string path = dir.path + "/shots/frame.png";  // a folder that does not exist yet
    platform.captureScreenshot(path);
    EXPECT_FALSE(fs::exists(path)) << "nothing can be read before the frame is drawn";

    // A 3 x 2 frame, rows top first: red, green, blue over white, grey, black.
    const uint8_t pixels[] = {255, 0,   0,   255, 0,   255, 0,   255, 0, 0, 255, 255,
                              255, 255, 255, 255, 128, 128, 128, 255, 0, 0, 0,   255};
    platform.finishFrame([&](std::vector<uint8_t>& rgba, int& w, int& h) {
        rgba.assign(std::begin(pixels), std::end(pixels));
        w = 3;
        h = 2;
        return true;
    });
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, to match the 24 bytes above.
    unsigned char* read = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), read));
    stbi_image_free(read);
    EXPECT_FALSE(platform.hasPendingScreenshots());

    // A frame that cannot be read back writes nothing, and the request does not linger.
    std::string failed = dir.path + "/failed.png";
    platform.captureScreenshot(failed);
    platform.finishFrame([](std::vector<uint8_t>&, int&, int&) { return false; });
    EXPECT_FALSE(fs::exists(failed));
    EXPECT_FALSE(platform.hasPendingScreenshots());
}
