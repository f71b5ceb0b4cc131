/*
 * Exercises the saved-preferences store from a first set to the bytes on disk, then the file
 * replacement and PNG writing. A test opens a PlayerPrefs on a storage, changes values, and lets
 * endOfFrame or Save push them out; it then checks the stored text, the warnings logged and the
 * save problem reported. Two storages serve: the real one on a folder of the test's own, and an
 * in-memory fake whose failures are switched on and whose calls are counted through a State the
 * test holds. That State is held by reference, so it must outlive the PlayerPrefs using it.
 * Opening already reads the stored text, so files are planted before it.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/FilePrefsStorage.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PngWriter.h"

using namespace weave;
namespace fs = std::filesystem;

namespace {

// A missing file gives an empty string, just as an empty one does: the stream fails to open and
// the iterators meet at once. Where that difference matters, check fs::exists as well.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives a test its own empty folder and its own log. The sink writes into `warnings` of this same
// object, so a test may clear that list between steps to count the messages of one step alone.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running side by side in separate folders.
        // An id can come round again, hence the removal of what an earlier run left.
        dir = fs::temp_directory_path() / ("weave-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.setEcho(false);
        log.addSink([this](LogLevel level, const std::string& t) {
            // Info lines are dropped, so the exact counts the tests expect are of warnings and
            // worse.
            if (level != LogLevel::Info) warnings.push_back(t);
        });
    }
    // Removes whatever `dir` names at the end, so a test that moves its folder elsewhere needs to
    // assign the new place to `dir`.
    void TearDown() override { fs::remove_all(dir); }
    void writeFile(const std::string& text, const char* name = "prefs.json") {
        // The stream is a temporary, closed at the end of this statement: the bytes are in the
        // file before a store opens it. An existing file is cut to nothing first.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string stored() { return readFile(dir / "prefs.json"); }
    // Counts direct entries of any kind, links and subfolders included, so a forgotten temporary
    // or an extra copy shows up as a wrong number.
    int fileCount() {
        int n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }
    // Stands for one launch of the game: a new storage and a new store that know just what the
    // folder holds. Some tests drop the result, as opening alone sets a broken file aside.
    PlayerPrefs open() { return PlayerPrefs(std::make_unique<FilePrefsStorage>(dir.string()), log); }
    // Spells the names the storage gives its temporaries for this process, so that a test can
    // occupy them beforehand.
    std::string tempName(int n) {
        return "prefs.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    }

    fs::path dir;
    Log log;
    std::vector<std::string> warnings;
};

/// A storage in memory whose every step can be made to fail.
class FakeStorage : public PrefsStorage {
public:
    // Kept outside the storage because PlayerPrefs takes ownership of that. The test can thus flip
    // a failure between two calls and still read the counters. `text` is both what a read hands
    // out and what the last successful write left.
    struct State {
        StoredText found = StoredText::Absent;
        std::string text;
        bool writeFails = false, asideFails = false;
        // `writes` counts attempts, failed ones too, and includes those that came through
        // writeSoon.
        int writes = 0, soonWrites = 0, syncs = 0;
        std::vector<std::string> kept;  // the copies keepCopy made
    };
    explicit FakeStorage(State& s) : s_(s) {}
    // The text is handed out whatever the result says; the returned kind tells the caller whether
    // to use it.
    StoredText read(std::string& out, StorageError& error) override {
        out = s_.text;
        if (s_.found == StoredText::Unreadable) error = {EACCES, "cannot be read"};
        return s_.found;
    }
    // Lands at once instead of on another thread, so a test can look at the text without waiting.
    // One call raises both soonWrites and writes.
    bool writeSoon(const std::string& text, StorageError& error) override {
        ++s_.soonWrites;
        return write(text, false, error);
    }
    // Counted before the failure is decided, so that a retry is visible. A failed write leaves the
    // old text in place, as a replaced file would.
    bool write(const std::string& text, bool sync, StorageError& error) override {
        ++s_.writes;
        s_.syncs += sync;
        if (s_.writeFails) {
            error = {ENOSPC, "quota full"};
            return false;
        }
        s_.text = text;
        return true;
    }
    // Names a place without touching the stored text. keepCopy goes through here as well, so
    // asideFails blocks both ways of saving the old bytes.
    bool setAside(std::string& where, StorageError& error) override {
        if (s_.asideFails) {
            error = {ENOSPC, "quota full"};
            return false;
        }
        where = "aside";
        return true;
    }
    bool keepCopy(const std::string& text, std::string& where, StorageError& error) override {
        if (!setAside(where, error)) return false;
        s_.kept.push_back(text);
        return true;
    }

private:
    State& s_;
};

}  // namespace

// The inner scope destroys the first store, so the second can know the values from the file alone.
TEST_F(PrefsTest, ValuesSurviveAReopenAndWrongTypesReadAsAbsent) {
    {
        PlayerPrefs p = open();
        p.SetInt("QUILLON_COINS", 120);
        p.SetString("QUILLONGAMES_DAILY_REWARD_TIME", "-8584");
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));  // nothing written before the frame ends
        p.endOfFrame();
    }
    PlayerPrefs p = open();
    EXPECT_EQ(p.GetInt("QUILLON_COINS"), 120);
    EXPECT_EQ(p.GetString("QUILLONGAMES_DAILY_REWARD_TIME"), "-8584");
    // The text looks like a number but is not converted: the result is the default -1, not -8584.
    EXPECT_EQ(p.GetInt("QUILLONGAMES_DAILY_REWARD_TIME", -1), -1);
    EXPECT_EQ(p.GetString("QUILLON_COINS", "none"), "none");
    EXPECT_EQ(p.GetInt("missing", 5), 5);
    EXPECT_TRUE(p.HasKey("QUILLON_COINS"));
    EXPECT_FALSE(p.HasKey("missing"));
}

TEST_F(PrefsTest, EachUnparsableFileIsKeptAsideUnderANewName) {
    // The second text is valid JSON but no object at the top; the last two have a comma before the
    // closing bracket, which JSON does not allow.
    const char* texts[] = {"{\"QUILLON_COINS\": 12", "[1,2]", "not json", "{\"a\":1,}", "{\"a\":[1,]}"};
    const char* names[] = {"prefs.json.corrupt", "prefs.json.corrupt.1", "prefs.json.corrupt.2",
                           "prefs.json.corrupt.3", "prefs.json.corrupt.4"};
    for (int i = 0; i < 5; ++i) {
        writeFile(texts[i]);
        warnings.clear();
        PlayerPrefs p = open();
        EXPECT_EQ(p.GetInt("QUILLON_COINS", 0), 0);
        // With the broken file safely under another name, the store is free to save again.
        EXPECT_EQ(p.saveProblem(), SaveProblem::None);
        ASSERT_EQ(warnings.size(), 1u) << texts[i];
        EXPECT_NE(warnings[0].find(names[i]), std::string::npos) << warnings[0];
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(readFile(dir / names[i]), texts[i]) << "no copy replaced another";
}

TEST_F(PrefsTest, TheSameBytesAreSetAsideOnceAndOnlyTheNewestCopiesAreKept) {
    // A value the game never rewrites, launch after launch: one copy, not one a launch.
    writeFile("{\"MutePreference\":\"x\"}");
    for (int launch = 0; launch < 10; ++launch) EXPECT_EQ(open().GetInt("MutePreference", 0), 0);
    // The file itself and one copy. The value is a text asked for as a number, which owes a copy,
    // but nothing was changed, so prefs.json stays where it was.
    EXPECT_EQ(fileCount(), 2);
    EXPECT_EQ(readFile(dir / "prefs.json.corrupt"), "{\"MutePreference\":\"x\"}");

    // The same unparsable file again: the copy is there, so the file itself just goes.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int launch = 0; launch < 3; ++launch) {
        writeFile("{broken");
        warnings.clear();
        open();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("prefs.json.corrupt"), std::string::npos) << warnings[0];
    }
    // Just the copy: the three broken files went without leaving a second one.
    EXPECT_EQ(fileCount(), 1);

    // Eight different ones: the newest five stay, numbered on from the newest.
    for (int i = 1; i <= 8; ++i) {
        writeFile("{broken " + std::to_string(i));
        open();
    }
    // The plain .corrupt name from before plus .1 to .8 would make nine; the plain one and .1 to
    // .3 have made room, and .4 to .8 remain.
    EXPECT_EQ(fileCount(), kKeptAsideCopies);
    for (int i = 4; i <= 8; ++i)
        EXPECT_EQ(readFile(dir / ("prefs.json.corrupt." + std::to_string(i))),
                  "{broken " + std::to_string(i));
}

TEST_F(PrefsTest, WhileACopyIsOwedNothingIsWrittenAndTheCopyComesFirst) {
    FakeStorage::State s;
    s.found = StoredText::Found;
    // The coins are a text here, so asking for a number makes them unusable. Writing a new number
    // over them would lose the old bytes, hence the copy that is owed first.
    s.text = "{\"QUILLON_COINS\":\"4321\",\"BESTSCORE\":3}";
    const std::string original = s.text;
    s.asideFails = true;  // a full disk
    PlayerPrefs p(std::make_unique<FakeStorage>(s), log);
    EXPECT_EQ(p.GetInt("QUILLON_COINS", 0), 0);
    p.SetInt("QUILLON_COINS", 10);
    p.endOfFrame();
    p.Save();
    // Zero attempts, not just zero successes: both the end of the frame and an explicit Save hold
    // back while the copy cannot be made.
    EXPECT_EQ(s.writes, 0);
    EXPECT_EQ(s.text, original);
    EXPECT_EQ(p.saveProblem(), SaveProblem::CannotKeepCopy);
    EXPECT_EQ(p.saveErrorCode(), ENOSPC);

    s.asideFails = false;  // space again
    p.SetInt("QUILLON_COINS", 11);
    p.endOfFrame();
    ASSERT_EQ(s.kept.size(), 1u);
    // The copy is the text as it was read, not a fresh rendering of the values.
    EXPECT_EQ(s.kept[0], original);
    EXPECT_EQ(s.writes, 1);
    // Keys come out in sorted order, and the best score nobody asked for is carried along.
    EXPECT_EQ(s.text, "{\"BESTSCORE\":3,\"QUILLON_COINS\":11}");
    EXPECT_EQ(p.saveProblem(), SaveProblem::None);
}

TEST_F(PrefsTest, KeysAreWrittenBackAsTheyWereReadAndARepeatedKeyIsKeptOnce) {
    // The first key is F10 spelled in escapes, so lookup needs the decoded form while writing
    // needs the original spelling. The two surrogate keys are halves without a partner, with no
    // valid text to turn them into. One key is repeated with different numbers, another with
    // different texts.
    const std::string original =
        R"({"\u0046\u0031\u0030":1,"\ud800":2,"\udbff":3,"QUILLON_COINS":5,"QUILLON_COINS":7,"x":"a","x":"b"})";
    writeFile(original);
    PlayerPrefs p = open();
    EXPECT_EQ(p.GetInt("F10"), 1);
    EXPECT_EQ(p.GetInt("QUILLON_COINS"), 7) << "the last member is the one read";
    EXPECT_EQ(p.GetInt("QUILLON_COINS"), 7);
    // Two reads of the repeated key give one warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("QUILLON_COINS"), std::string::npos) << warnings[0];
    EXPECT_EQ(readFile(dir / "prefs.json.corrupt"), original);
    p.SetInt("QUILLON_COINS", 8);
    p.SetInt("F10", 2);
    p.Save();
    // Setting the coins folds their two members into one. The repeated "x" was never asked for or
    // set, so both of its members stay.
    EXPECT_EQ(stored(),
              R"({"\u0046\u0031\u0030":2,"QUILLON_COINS":8,"x":"a","x":"b","\ud800":2,"\udbff":3})");
    EXPECT_EQ(open().GetInt("QUILLON_COINS"), 8);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PrefsTest, StaleTemporariesAreRemovedAndAFixedProcessIdNeverRunsOutOfNames) {
    writeFile("precious", "victim");
    for (int n = 0; n < 64; ++n) writeFile("{", tempName(n).c_str());  // every name an old version tried
    fs::create_symlink(dir / "victim", dir / "prefs.json.tmp");
    writeFile("{", "prefs.json.tmp-0123456789abcdef");
    // These two nearly match: one has a longer ending, the other belongs to a different file. The
    // clean-up must leave both.
    writeFile("mine", "prefs.json.tmpl");
    writeFile("mine", "other.json.tmp-1");
    {
        PlayerPrefs p = open();
        p.SetInt("BESTSCORE", 4);
        p.Save();
        EXPECT_EQ(p.saveProblem(), SaveProblem::None);
    }
    // The 64 numbered names, the link and the long-named one. Finding all 66 also shows that
    // opening and saving had removed none. For the link it is the link that goes, not its target.
    EXPECT_EQ(FilePrefsStorage::removeStaleTemporaries(dir.string()), 66);
    EXPECT_EQ(readFile(dir / "victim"), "precious");
    EXPECT_EQ(stored(), "{\"BESTSCORE\":4}");
    EXPECT_EQ(fileCount(), 4) << "prefs.json, the victim and the two that are not the store's";
}

TEST_F(PrefsTest, WithAWriteDelayChangesGatherAndGoToTheBackgroundButSaveWritesAtOnce) {
    FakeStorage::State s;
    PlayerPrefs p(std::make_unique<FakeStorage>(s), log);
    p.setWriteDelay(2);
    // A best score rising every second, at 60 frames a second.
    for (int frame = 1; frame <= 600; ++frame) {
        // The score set at frame 60 waits until frame 180, where the 3 joins it. The next change,
        // at frame 240, goes out at 360 with the 6, and the one at 420 goes out at 540 with the 9.
        if (frame % 60 == 0) p.SetInt("BESTSCORE", frame / 60);
        p.endOfFrame(1 / 60.f);
    }
    // Each write two seconds after the first change it carries: at 3, 6 and 9 s, not every second.
    EXPECT_EQ(s.writes, 3);
    EXPECT_EQ(s.soonWrites, 3);
    EXPECT_EQ(s.syncs, 0);
    EXPECT_NE(s.text.find("\"BESTSCORE\":9"), std::string::npos) << s.text << ": at most two seconds old";

    // The 10 set in the very last frame is still waiting; it is overtaken by the 11 and never
    // reaches the storage by itself.
    p.SetInt("BESTSCORE", 11);
    p.Save();  // the run's end, a purchase: at once, synced
    EXPECT_EQ(s.syncs, 1);
    EXPECT_EQ(s.text, "{\"BESTSCORE\":11}");

    p.setWriteDelay(0);  // out of play: the end of the frame again
    p.SetInt("BESTSCORE", 12);
    p.endOfFrame(1 / 60.f);
    EXPECT_EQ(s.text, "{\"BESTSCORE\":12}");
    // Still three: without a delay the end of a frame uses the direct write, not the background
    // one.
    EXPECT_EQ(s.soonWrites, 3);
}

// A browser tab whose store another tab took over: what it had is saved, then nothing more.
TEST_F(PrefsTest, AStoreHandedOverSavesWhatItHadAndNeverWritesAgain) {
    FakeStorage::State s;
    PlayerPrefs p(std::make_unique<FakeStorage>(s), log);
    p.SetInt("QUILLON_COINS", 900);
    p.handOver();
    EXPECT_EQ(s.text, "{\"QUILLON_COINS\":900}");
    EXPECT_EQ(s.syncs, 1);
    // Setting a value after the hand-over is allowed and harmless, but neither the end of the
    // frame nor Save passes it on.
    p.SetInt("QUILLON_COINS", 1);
    p.endOfFrame(1);
    p.Save();
    EXPECT_EQ(s.writes, 1);
    EXPECT_EQ(s.text, "{\"QUILLON_COINS\":900}");

    FakeStorage::State late;  // taken over before it played: nothing of its own to save
    PlayerPrefs q(std::make_unique<FakeStorage>(late), log);
    q.SetInt("QUILLON_COINS", 5);
    // With false, the waiting change is dropped instead of saved, so the tab that took over is not
    // overwritten with this one's value.
    q.handOver(false);
    q.Save();
    EXPECT_EQ(late.writes, 0);
}

TEST_F(PrefsTest, ABackgroundWriteLandsBeforeAnythingAfterItAndLeavesNoTemporaryFile) {
    {
        // Used without PlayerPrefs on top, to race the background writer against a direct write.
        // Destroying it at the end of the scope is part of the test.
        FilePrefsStorage storage(dir.string());
        StorageError error;
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(storage.writeSoon("{\"BESTSCORE\":" + std::to_string(i) + "}", error)) << error.text;
        // By now the writer may still hold an older text. The direct write must leave that one no
        // chance to land afterwards, or an old score would replace the new.
        ASSERT_TRUE(storage.write("{\"BESTSCORE\":500}", true, error)) << error.text;
        EXPECT_EQ(stored(), "{\"BESTSCORE\":500}") << "an older background write landed after it";
        ASSERT_TRUE(storage.writeSoon("{\"BESTSCORE\":501}", error));
    }  // gone: the last text handed over is written first
    EXPECT_EQ(stored(), "{\"BESTSCORE\":501}");
    EXPECT_EQ(fileCount(), 1);

    // A folder that cannot be written says so on the next hand-over.
    fs::path file = dir / "plain";
    std::ofstream(file) << "x";
    // A plain file stands where a folder would be needed, so creating "sub" below it fails with
    // ENOTDIR, even for root.
    FilePrefsStorage blocked((file / "sub").string());
    StorageError error;
    // True means handed over, not written: the failure happens later on the writer's thread and
    // can be told only by a following call.
    EXPECT_TRUE(blocked.writeSoon("{}", error));
    // The writer's thread may not run for a long while on a loaded machine: a generous
    // limit, left as soon as the failure is told.
    bool told = false;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !told && std::chrono::steady_clock::now() < until;) {
        told = !blocked.writeSoon("{}", error);
        if (!told) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(error.code, ENOTDIR) << error.text;
}

TEST_F(PrefsTest, WhatIsNoFileOfOursIsSetAsideUnreadAndTheGameSavesAgain) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
    };
    const Case cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"link loop", [](const fs::path& p) { fs::create_symlink(p, p); }},
        {"file over the bound",
         [](const fs::path& p) {
             // Well-formed JSON, but the eight bytes around the x's take it over the limit, so
             // size alone is the reason to refuse it.
             std::ofstream(p) << "{\"a\":\"" << std::string(FilePrefsStorage::kMaxFileBytes, 'x') << "\"}";
         }},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so that the thing set aside gets the plain .corrupt name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.plant(dir / "prefs.json");
        warnings.clear();
        PlayerPrefs p = open();  // must not block on the FIFO nor read /dev/zero
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        // symlink_status looks at the entry itself. Plain exists would follow the link, and on the
        // loop it would fail.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.json.corrupt"))) << c.what;
        p.SetInt("BESTSCORE", 3);
        p.Save();
        // The save must have made a file of its own, not written through a planted link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "prefs.json"))) << c.what;
        EXPECT_EQ(open().GetInt("BESTSCORE"), 3) << c.what;
    }
}

namespace {
/// A temporary folder every user can reach: TMPDIR when all its parents let others pass,
/// else /tmp, so that a child that drops to another user can enter it wherever TMPDIR lies.
fs::path openTempRoot() {
    // Walks from the temporary folder up to the root, as entering a path needs the execute bit on
    // each folder along it. One closed folder, or one that cannot be examined, is enough to choose
    // /tmp.
    for (fs::path p = fs::temp_directory_path();; p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return "/tmp";
        // The root is its own parent: getting here means no folder on the way was closed.
        if (p == p.parent_path()) return fs::temp_directory_path();
    }
}
}  // namespace

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverReplaced) {
    fs::remove_all(dir);
    // Assigned to `dir` so that the helpers and TearDown work on the new place.
    dir = openTempRoot() / dir.filename();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string saved = "{\"QUILLON_COINS\":500,\"BESTSCORE\":77}";
    writeFile(saved);
    ::chmod((dir / "prefs.json").c_str(), 0);
    ::chmod(dir.c_str(), 0777);  // the folder itself could be written
    // Root reads every file: the store runs as an unprivileged user in a child.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code alone: 0 for the expected outcome, 3 when it could
    // not change user, 5 when the folder is out of reach, 4 when the store behaved otherwise. It
    // leaves by _exit, so it neither runs TearDown on the shared folder nor continues with the
    // remaining tests.
    if (child == 0) {
        // Group before user: once the user is dropped, the right to change the group is gone. A
        // run that is not root keeps its user, whom mode 0 shuts out too.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        // The folder must be reachable, so that what fails is the file alone.
        if (::access(dir.c_str(), W_OK | X_OK) != 0) ::_exit(5);
        // A log of its own, since warnings gathered in the child's memory would not reach the
        // parent.
        Log quiet;
        quiet.setEcho(false);
        int warned = 0;
        quiet.addSink(
            [&](LogLevel, const std::string& t) { warned += t.find("without saving") != std::string::npos; });
        PlayerPrefs p(std::make_unique<FilePrefsStorage>(dir.string()), quiet);
        p.SetInt("QUILLON_COINS", 20);
        p.endOfFrame();
        p.Save();
        // One warning in all, though both the end of the frame and Save were asked to write.
        bool told = p.saveProblem() == SaveProblem::Unreadable && p.saveErrorCode() == EACCES && warned == 1;
        ::_exit(told ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ::chmod((dir / "prefs.json").c_str(), 0644);
    EXPECT_EQ(stored(), saved);
    EXPECT_EQ(fileCount(), 1) << "no other file was made";
}

TEST_F(PrefsTest, WhenNothingCanBeSetAsideTheStoreIsLeftAsItIs) {
    FakeStorage::State s;
    s.found = StoredText::Found;
    s.text = "{broken";
    s.asideFails = true;
    PlayerPrefs p(std::make_unique<FakeStorage>(s), log);
    // Reported straight after opening, before a change is made, because the broken text is found
    // on reading.
    EXPECT_EQ(p.saveProblem(), SaveProblem::CannotSetAside);
    p.SetInt("QUILLON_COINS", 10);
    p.endOfFrame();
    p.Save();
    EXPECT_EQ(s.writes, 0);
    EXPECT_EQ(s.text, "{broken");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("without saving"), std::string::npos) << warnings[0];
}

TEST_F(PrefsTest, AFailedWriteIsShownUntilAWriteSucceedsAndIsNotRetriedEveryFrame) {
    FakeStorage::State s;
    s.writeFails = true;
    PlayerPrefs p(std::make_unique<FakeStorage>(s), log);
    p.SetInt("QUILLON_COINS", 10);
    for (int i = 0; i < 5; ++i) p.endOfFrame();
    // The change stays unsaved, yet four more frames make no further attempt.
    EXPECT_EQ(s.writes, 1);
    EXPECT_EQ(p.saveProblem(), SaveProblem::CannotWrite);
    EXPECT_EQ(p.saveErrorCode(), ENOSPC);
    p.SetInt("QUILLON_COINS", 11);
    p.endOfFrame();
    EXPECT_EQ(s.writes, 2) << "a change tries again";
    EXPECT_EQ(warnings.size(), 1u) << "named once";

    s.writeFails = false;
    p.SetInt("QUILLON_COINS", 12);
    p.endOfFrame();
    EXPECT_EQ(p.saveProblem(), SaveProblem::None);
    EXPECT_EQ(s.text, "{\"QUILLON_COINS\":12}");
}

TEST_F(PrefsTest, StoringDuringPlayTakesNoHeapMemory) {
    // Keys and texts longer than a short string holds in place, as the game's are.
    FakeStorage::State s;
    s.found = StoredText::Found;
    s.text = R"({"QUILLONGAMES_DAILY_REWARD_TIME":"-8584395727374418906","later":[1,2]})";
    PlayerPrefs p(std::make_unique<FakeStorage>(s), log);
    // Otherwise the fake's assignment in write could grow this string and be counted against the
    // store.
    s.text.reserve(4096);  // the fake's own copy is no part of the store

    // From here on the new keys, the longer texts and the rendered output have to fit in memory
    // taken at opening.
    bench::AllocationScope allocations;
    p.SetInt("WEAVE_STEER_HINT_DONE", 1);
    p.SetString("QUILLONGAMES_DAILY_REWARD_TIME", "-8584395727374418906000000");
    p.endOfFrame();
    p.SetString("HEALING_LEVEL_TEXT_KEY", "a text of more than sixteen bytes");
    p.SetInt("QUILLONGAMES_DAILY_REWARD_TIME", 3);  // a text replaced by a number
    p.DeleteKey("WEAVE_STEER_HINT_DONE");
    p.endOfFrame();
    // Frame after frame, as a run changes its coins and best score.
    for (int i = 0; i < 200; ++i) {
        p.SetInt("QUILLONGAMES_BEST_SCORE_KEY", i);
        // Odd frames put the hint key in, even ones set the other key and take the hint out again,
        // so entries come and go as well as change.
        p.SetInt(i % 2 ? "WEAVE_STEER_HINT_DONE" : "QUILLONGAMES_DAILY_REWARD_TIME", i);
        if (i % 2 == 0) p.DeleteKey("WEAVE_STEER_HINT_DONE");
        p.endOfFrame();
    }
    // Read before the checks below, as the test framework may allocate for itself.
    const uint64_t n = allocations.count();

    EXPECT_EQ(n, 0u);
    // Two frames before the loop and 200 in it, each with a change.
    EXPECT_EQ(s.writes, 202);
    EXPECT_EQ(
        s.text,
        R"({"HEALING_LEVEL_TEXT_KEY":"a text of more than sixteen bytes","QUILLONGAMES_BEST_SCORE_KEY":199,)"
        R"("QUILLONGAMES_DAILY_REWARD_TIME":198,"WEAVE_STEER_HINT_DONE":199,"later":[1,2]})");
}

TEST_F(PrefsTest, ValuesTheGameDoesNotSetAreWrittenBackByteForByte) {
    // Values that parsing and printing again would alter: 1.50 would lose its zero, the big number
    // does not fit a signed 64-bit integer, and the escapes could come back as plain characters.
    const std::string unknown =
        "\"later\":[1,{\"a\":null},\"x\"],\"f\":1.50,\"b\":true,\"n\":null,\"o\":{\"k\":\"\\u00e9\"},"
        "\"big\":18446744073709551615,\"t\":\"\\u00e9\\n\",\"e\":-0.0e+10";
    writeFile("{ " + unknown + " , \"QUILLON_COINS\" : 5 }");
    PlayerPrefs p = open();
    p.SetInt("QUILLON_COINS", 6);
    p.Save();
    std::string text = stored();
    // Looks for one member at a time, since the sorted output no longer has the order of the
    // input.
    for (const char* raw : {"\"later\":[1,{\"a\":null},\"x\"]", "\"f\":1.50", "\"b\":true", "\"n\":null",
                            "\"o\":{\"k\":\"\\u00e9\"}", "\"big\":18446744073709551615",
                            "\"t\":\"\\u00e9\\n\"", "\"e\":-0.0e+10", "\"QUILLON_COINS\":6"})
        EXPECT_NE(text.find(raw), std::string::npos) << raw << " in " << text;
    EXPECT_TRUE(warnings.empty()) << "keys nobody asked for are not reported";
}

TEST_F(PrefsTest, AKnownKeyTheGameCannotUseReadsAsAbsentAndTheFileIsKeptOnce) {
    struct Row {
        const char* json;
        int expected;  // -7: absent
    };
    // 500.0 is whole but written as a fraction, so it is refused. The rows around 2147483647 and
    // -2147483648 pin the edges of a 32-bit int: the last value inside is read, the first one
    // outside is not.
    const Row rows[] = {
        {"\"500\"", -7},
        {"500.0", -7},
        {"1e300", -7},
        {"1099511627776", -7},
        {"true", -7},
        {"null", -7},
        {"[500]", -7},
        {"{\"v\":1}", -7},
        {"18446744073709551615", -7},
        {"-2147483649", -7},
        {"2147483648", -7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-0", 0},
    };
    for (const Row& row : rows) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string original =
            std::string("{\"QUILLON_COINS\":") + row.json + ",\"HEALTH_LEVEL_KEY\":\"2\"}";
        writeFile(original);
        warnings.clear();
        PlayerPrefs p = open();
        EXPECT_EQ(p.GetInt("QUILLON_COINS", -7), row.expected) << row.json;
        // Asked twice on purpose: the single warning expected below covers both.
        EXPECT_EQ(p.GetInt("QUILLON_COINS", -7), row.expected) << row.json;
        if (row.expected != -7) {
            EXPECT_TRUE(warnings.empty()) << row.json;
            continue;
        }
        EXPECT_FALSE(p.hasInt("QUILLON_COINS"));
        ASSERT_EQ(warnings.size(), 1u) << row.json;
        EXPECT_NE(warnings[0].find("QUILLON_COINS"), std::string::npos) << warnings[0];
        EXPECT_EQ(readFile(dir / "prefs.json.corrupt"), original) << row.json;
        // A second unusable key is named too, but the copy is not made again.
        p.SetInt("HEALTH_LEVEL_KEY", 1);
        // Here it is a set, not a read, that meets the unusable text, and it is reported all the
        // same.
        EXPECT_EQ(warnings.size(), 2u) << row.json;
        EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt.1")) << row.json;
    }
}

TEST_F(PrefsTest, KeysAndTextsOverTheBoundAreRefusedAndTheValueStays) {
    PlayerPrefs p = open();
    p.SetString("gift", "-1");
    p.SetString("gift", std::string(PlayerPrefs::kMaxTextBytes + 1, '9'));
    EXPECT_EQ(p.GetString("gift"), "-1");
    p.SetInt(std::string(PlayerPrefs::kMaxKeyBytes + 1, 'K'), 1);
    EXPECT_EQ(warnings.size(), 2u);
    // Exactly at the bound is accepted; one byte more was refused above.
    p.SetString("gift", std::string(PlayerPrefs::kMaxTextBytes, '9'));
    EXPECT_EQ(p.GetString("gift").size(), PlayerPrefs::kMaxTextBytes);

    // One read that big is no text the game uses, but it is kept as it was.
    p.Save();
    writeFile("{\"gift\":\"" + std::string(PlayerPrefs::kMaxTextBytes + 1, '9') + "\"}");
    PlayerPrefs q = open();
    // Null, not a shortened text: the game sees the key as absent.
    EXPECT_EQ(q.findString("gift"), nullptr);
    q.SetInt("x", 1);
    q.Save();
    EXPECT_NE(stored().find(std::string(PlayerPrefs::kMaxTextBytes + 1, '9')), std::string::npos);
}

TEST_F(PrefsTest, AStaleTemporaryFileOrALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    writeFile("precious", "victim");
    // Left under this process's own first name, as if an earlier process with the same id had died
    // halfway. The link takes the next name, so a writer opening it without care would overwrite
    // the victim.
    writeFile("{\"BESTSCORE\": 9", tempName(0).c_str());  // a crash before the rename
    fs::create_symlink(dir / "victim", dir / tempName(1));
    fs::create_symlink(dir / "victim", dir / "prefs.json.tmp");
    PlayerPrefs p = open();
    p.SetInt("BESTSCORE", 41);
    p.endOfFrame();
    p.SetInt("BESTSCORE", 42);
    p.Save();
    EXPECT_EQ(readFile(dir / "victim"), "precious");
    EXPECT_EQ(stored(), "{\"BESTSCORE\":42}");
    // The link is still there: it was passed over, neither used nor removed.
    EXPECT_TRUE(fs::is_symlink(dir / tempName(1)));
}

TEST_F(PrefsTest, TwoStoresOnOneFolderTakeTurnsAndLeaveNoTemporaryFile) {
    PlayerPrefs a = open();
    PlayerPrefs b = open();
    for (int i = 0; i < 50; ++i) {
        // Even turns go to b, odd ones to a. Both opened on an empty folder and hold the same
        // single key, so whichever wrote last decides the whole file.
        PlayerPrefs& p = i % 2 ? a : b;
        p.SetInt("QUILLON_COINS", i);
        p.endOfFrame();
        EXPECT_EQ(stored(), "{\"QUILLON_COINS\":" + std::to_string(i) + "}");
    }
    EXPECT_EQ(fileCount(), 1) << "no temporary file is left behind";
}

TEST_F(PrefsTest, TextsWithQuotesAndControlCharactersRoundTrip) {
    // A quote, a backslash, a newline, a control byte and a two-byte UTF-8 character: the first
    // four need escaping in JSON, the last must pass unchanged.
    const std::string odd = "a\"b\\c\nd\x01 \xc3\xbc";
    {
        PlayerPrefs p = open();
        p.SetString("odd", odd);
        // The lowest int, written as a subtraction because 2147483648 by itself does not fit an
        // int.
        p.SetInt("neg", -2147483647 - 1);
        p.Save();
    }
    PlayerPrefs p = open();
    EXPECT_EQ(p.GetString("odd"), odd);
    EXPECT_EQ(p.GetInt("neg"), -2147483647 - 1);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsTest, TheWorldWritesChangesAtTheEndOfTheFrame) {
    World w(std::make_unique<HeadlessPlatform>(dir.string()));
    w.prefs().SetInt("MutePreference", 1);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    w.frame(1 / 60.f);
    EXPECT_NE(readFile(dir / "prefs.json").find("\"MutePreference\":1"), std::string::npos);
}

TEST(PlatformTest, OnlyWebAddressesOpen) {
    HeadlessPlatform p;
    EXPECT_TRUE(p.openUrl("https://example.org/a?b=c"));
    EXPECT_TRUE(p.openUrl("http://example.org"));
    // Other schemes, a missing host, a space or line break inside, and a leading dash that a
    // command might take for an option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x", "ftp://h",
                            "https://a b", "https://a\n;rm -rf", "-https://x"})
        EXPECT_FALSE(p.openUrl(bad)) << bad;
    // The refused addresses are not recorded as opened.
    EXPECT_EQ(p.openedUrls.size(), 2u);
}

TEST_F(PrefsTest, AScreenshotReplacesALinkAtItsNameInsteadOfWritingThroughIt) {
    writeFile("precious", "victim");
    fs::create_symlink(dir / "victim", dir / "screenshot.png");
    const uint8_t pixel[4] = {1, 2, 3, 255};
    ASSERT_TRUE(writePng((dir / "screenshot.png").string(), 1, 1, pixel));
    EXPECT_EQ(readFile(dir / "victim"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "screenshot.png")));
    // The PNG signature starts with a byte that is no letter; the name follows in the next three.
    EXPECT_EQ(readFile(dir / "screenshot.png").substr(1, 3), "PNG");
    EXPECT_EQ(fileCount(), 2);
}

TEST_F(PrefsTest, AGameOversSyncedSaveAndScreenshotTakeNoHeapMemory) {
    HeadlessPlatform platform(dir.string());
    PlayerPrefs p = open();
    p.SetInt("QUILLONGAMES_BEST_SCORE_KEY", 1);
    p.Save();  // the store's own first growth is no part of this
    // Built before counting starts, as a name this long takes heap memory itself.
    const std::string shot = (dir / "a-screenshot-name-longer-than-a-short-string.png").string();

    bench::AllocationScope allocations;
    for (int i = 2; i < 5; ++i) {
        p.SetInt("QUILLONGAMES_BEST_SCORE_KEY", i);
        p.Save();
        platform.captureScreenshot(shot);
    }
    const uint64_t n = allocations.count();

    EXPECT_EQ(n, 0u);
    EXPECT_EQ(stored(), "{\"QUILLONGAMES_BEST_SCORE_KEY\":4}");
    EXPECT_EQ(platform.screenshotCount, 3);
    EXPECT_EQ(platform.lastScreenshot, shot);
    int w = 0, h = 0, c = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &c, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, platform.screenshotWidth);
    EXPECT_EQ(h, platform.screenshotHeight);
    EXPECT_EQ(std::vector<unsigned char>(px, px + 4), (std::vector<unsigned char>{40, 44, 52, 255}));
    stbi_image_free(px);
}

TEST_F(PrefsTest, PngsReadBackWhateverTheEncodersKeptMemoryHeldBefore) {
    // Room for a tiny image, then images that outgrow it, a busy one and a smaller one
    // after: each must decode to exactly its pixels.
    reservePngMemory(4, 4);
    // A fixed seed, so a failing image is the same on the next run.
    std::mt19937 noise(7);
    struct Case {
        int w, h;
        bool busy;
    };
    // Large and small sizes alternate, so bytes left from a bigger image would show in the smaller
    // one after it.
    for (const Case& c : {Case{4, 4, false}, Case{200, 150, true}, Case{3, 1, true}, Case{390, 844, false},
                          Case{390, 844, true}, Case{1, 1, false}}) {
        std::vector<uint8_t> rgba(static_cast<size_t>(c.w) * c.h * 4);
        // The calm pattern gives the four channels of a pixel one value from 0 to 180: byte 20
        // belongs to pixel 5 and becomes 150. Alpha varies too, so it has to survive the trip.
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = c.busy ? static_cast<uint8_t>(noise()) : static_cast<uint8_t>(i / 4 % 7 * 30);
        const std::string path = (dir / "shot.png").string();
        ASSERT_TRUE(writePng(path, c.w, c.h, rgba.data())) << c.w << "x" << c.h;
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), px)) << c.w << "x" << c.h;
        stbi_image_free(px);
    }
}

TEST_F(PrefsTest, ASyncedReplaceWorksInAFolderItMakesAndBesideTheWorkingFolder) {
    const fs::path cwd = fs::current_path();
    // A bare name has no folder part, so the replacement and its sync have to work on the current
    // folder.
    fs::current_path(dir);
    int err = 0;
    const bool bare = replaceFile("bare.json", "1", 1, true, err);
    // Put back before the checks, so that a failure cannot leave later tests in a folder TearDown
    // removes.
    fs::current_path(cwd);
    EXPECT_TRUE(bare) << err;
    EXPECT_EQ(readFile(dir / "bare.json"), "1");
    EXPECT_TRUE(replaceFile((dir / "made" / "deeper" / "x.json").string(), "22", 2, true, err)) << err;
    EXPECT_EQ(readFile(dir / "made" / "deeper" / "x.json"), "22");
}
