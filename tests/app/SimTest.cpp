// `weave sim` and `weave bench` as a script would use them: options, input scripts, the
// lines printed, exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/JsonLine.h"
#include "app/SimOptions.h"
#include "engine/platform/DataFolderLock.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int status = -1;
    std::string out;
};

/// Runs the weave binary with `args`; stderr goes to the test's log.
Result runWeave(const std::string& args) {
    Result r;
    std::string cmd = std::string(WEAVE_EXE) + " " + args + " </dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

/// The number after "key": in a JSON line, or NaN.
double numberField(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return std::nan("");
    return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/weave-simtest-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name, const std::string& content) const {
        std::string p = path + "/" + name;
        std::ofstream(p) << content;
        return p;
    }
    std::string path;
};

}  // namespace

TEST(SimScript, BadLinesAreNamedByNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"0.5 click playBtn\n1 jump\n", "line 2: unknown command 'jump'"},
                   Case{"# comment\n\nx down 0.1 0.2\n", "line 3: 'x' is not a time in seconds"},
                   Case{"1 down 0.1\n", "line 1: down takes two numbers, X and Y"},
                   Case{"1 down 1.5 0.5\n", "line 1: X and Y are viewport coordinates from 0 to 1"},
                   Case{"2 up\n1 up\n", "line 2: time 1 is earlier than the line before"},
                   Case{"1 click\n", "line 1: click takes one button name"},
                   Case{"1 up now\n", "line 1: up takes nothing after it"}}) {
        std::vector<InputCommand> cmds;
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, cmds, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    // What a line cannot hold: a NUL (it would end a word early) and a length no person writes.
    using namespace std::string_literals;
    for (const auto& [text, message] : {std::pair{"1 down 0.1\0zzz 0.5\n"s, "line 1: holds a NUL byte"},
                                        std::pair{"1 up\n#\0\n"s, "line 2: holds a NUL byte"}}) {
        std::vector<InputCommand> cmds;
        std::string error;
        EXPECT_FALSE(parseInputScript(text, cmds, error)) << message;
        EXPECT_EQ(error, message);
    }
    {
        std::vector<InputCommand> cmds;
        std::string error;
        EXPECT_FALSE(parseInputScript("1 up\n1 click " + std::string(2000, 'b') + "\n", cmds, error));
        EXPECT_EQ(error, "line 2: longer than 1024 bytes");
    }
    std::vector<InputCommand> cmds;
    std::string error;
    ASSERT_TRUE(
        parseInputScript("0.5 click playBtn # go\n1 down 0.25 0.5\n1 move 0.3 0.5\n2 up\n", cmds, error));
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].name, "playBtn");
    EXPECT_FLOAT_EQ(cmds[2].x, 0.3f);
}

TEST(SimOptionsTest, DefaultsAndRefusals) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(parseSimOptions({}, o, error));
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.fps, 60.0f);
    EXPECT_EQ(o.seconds, 60.0);
    EXPECT_TRUE(o.adsFill);
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--seed", "-1"},
                                                                              {"--fps", "0"},
                                                                              {"--seconds"},
                                                                              {"--ads", "some"},
                                                                              {"--fast"},
                                                                              {"--seed", "1.5"}}) {
        SimOptions x;
        EXPECT_FALSE(parseSimOptions(bad, x, error)) << bad[0];
        EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
    }
}

TEST(SimBinary, BadInputExitsWithStatus2AndRunsNothing) {
    TempDir dir;
    std::string script = dir.file("bad.txt", "0.5 click playBtn\n1 fly 0.2 0.5\n");
    Result r = runWeave("sim --input " + script + " 2>" + dir.path + "/err.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    std::ifstream err(dir.path + "/err.txt");
    std::string message((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;

    // --input names a regular file that can be read, or nothing runs.
    for (const std::string& input :
         {dir.path + "/missing.txt", dir.path, std::string("''"), std::string("/dev/zero")})
        EXPECT_EQ(runWeave("sim --input " + input + " 2>/dev/null").status, 2) << input;
    EXPECT_EQ(runWeave("sim --bogus 2>/dev/null").status, 2);
}

TEST(SimBinary, SameSeedAndScriptPrintTheSameBytes) {
    TempDir dir;
    std::string args = "sim --seed 7 --seconds 25 --autopilot";
    Result a = runWeave(args);
    Result b = runWeave(args);
    ASSERT_EQ(a.status, 0);
    EXPECT_GT(lines(a.out).size(), 10u);
    EXPECT_EQ(a.out, b.out);
    Result other = runWeave("sim --seed 8 --seconds 25 --autopilot");
    EXPECT_NE(a.out, other.out);  // the seed matters
}

/// The end line without the allocation figures, which depend on the build and the library.
std::string withoutAllocations(const std::string& line) {
    return line.substr(0, line.find(",\"allocs_per_frame\""));
}

// The whole run of a fixed seed, pinned: a changed draw order, pool order, physics or state
// flow moves this line. When a change is meant to move it, re-record it from the source
// folder with the command in the message below.
TEST(SimBinary, TheSeedSevenAutopilotRunEndsAsRecorded) {
    const std::string recordedFile = std::string(WEAVE_APP_TEST_DIR) + "/seed7-autopilot-end.json";
    std::ifstream in(recordedFile);
    std::string recorded;
    ASSERT_TRUE(std::getline(in, recorded)) << "no recorded line in " << recordedFile;
    Result r = runWeave("sim --seed 7 --seconds 25 --autopilot --quiet");
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> out = lines(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(withoutAllocations(out.back()), withoutAllocations(recorded))
        << "re-record with: build/release/app/weave sim --seed 7 --seconds 25 --autopilot --quiet > "
           "tests/app/seed7-autopilot-end.json";
}

TEST(SimBinary, PlayAtHalfASecondScoresOneInTheSameSecond) {
    TempDir dir;
    std::string script = dir.file("play.txt", "0.1 click restartBtn\n0.5 click playBtn\n");
    Result r = runWeave("sim --seconds 2 --input " + script);
    ASSERT_EQ(r.status, 0);
    double playingAt = -1, firstScoreAt = -1;
    for (const std::string& l : lines(r.out)) {
        if (playingAt < 0 && l.find("\"ev\":\"state\",\"state\":\"Playing\"") != std::string::npos)
            playingAt = numberField(l, "t");
        if (firstScoreAt < 0 && l.find("\"ev\":\"score\",\"score\":1") != std::string::npos)
            firstScoreAt = numberField(l, "t");
    }
    EXPECT_GE(playingAt, 0.5);
    EXPECT_LT(playingAt, 1.0);
    EXPECT_DOUBLE_EQ(firstScoreAt, playingAt);
    EXPECT_NE(r.out.find("\"ev\":\"scene\",\"name\":\"Gameplay\""), std::string::npos);
    EXPECT_NE(lines(r.out).back().find("\"ev\":\"end\""), std::string::npos);
    // The restart button is hidden on the title menu: the click is refused out loud.
    EXPECT_NE(r.out.find("\"ev\":\"log\",\"text\":\"click restartBtn did nothing"), std::string::npos);
}

TEST(SimBinary, HoldingTheLeftHalfTurnsToMinus25) {
    TempDir dir;
    // 25 degrees at 40 a second take 0.63 s; steered while the speed still ramps up, the car
    // is held there before it reaches the wall.
    std::string script = dir.file("left.txt", "0.5 click playBtn\n0.55 down 0.2 0.5\n");
    Result r = runWeave("sim --seconds 1.25 --ads none --input " + script);
    ASSERT_EQ(r.status, 0);
    std::string end = lines(r.out).back();
    EXPECT_NEAR(numberField(end, "yaw"), 335.0, 1e-3) << end;
}

TEST(SimBinary, PauseAndResumeAreButtonsByNameAndTheScriptCountsTheTimePaused) {
    TempDir dir;
    std::string paused =
        dir.file("pause.txt", "0.5 click playBtn\n2 click pauseBtn\n2.5 click pauseBtn\n6 click resumeBtn\n");
    std::string straight = dir.file("straight.txt", "0.5 click playBtn\n");
    Result p = runWeave("sim --seconds 8 --ads none --input " + paused);
    Result s = runWeave("sim --seconds 4 --ads none --input " + straight);
    ASSERT_EQ(p.status, 0);
    ASSERT_EQ(s.status, 0);
    std::vector<std::string> events;
    for (const std::string& l : lines(p.out))
        if (l.find("\"ev\":\"pause\"") != std::string::npos) events.push_back(l.substr(l.find("\"ev\"")));
    EXPECT_EQ(events, (std::vector<std::string>{"\"ev\":\"pause\",\"paused\":true}",
                                                "\"ev\":\"pause\",\"paused\":false}"}));
    // The second pause press finds the button hidden under the panel, and says so.
    EXPECT_NE(p.out.find("click pauseBtn did nothing: pauseBtn is hidden"), std::string::npos);
    // 8 s of script with 4 of them paused end where 4 s of play do.
    const std::string endPaused = lines(p.out).back(), endStraight = lines(s.out).back();
    EXPECT_EQ(numberField(endPaused, "t"), numberField(endStraight, "t"));
    EXPECT_EQ(numberField(endPaused, "score"), numberField(endStraight, "score"));
}

/// Game time of the first game over in a sim's output, or -1.
double gameOverAt(const std::string& out) {
    for (const std::string& l : lines(out))
        if (l.find("\"ev\":\"state\",\"state\":\"GameOver\"") != std::string::npos)
            return numberField(l, "t");
    return -1;
}

// The start line is a lane: a car never steered meets the traffic and the run ends, while
// the autopilot, steering round the cars, lasts far longer on the same road.
TEST(SimBinary, DoingNothingLosesAndSteeringKeepsGoing) {
    TempDir dir;
    std::string idle = dir.file("idle.txt", "0.5 click playBtn\n");
    for (const char* seed : {"1", "2", "3"}) {
        Result still =
            runWeave("sim --seconds 120 --ads none --seed " + std::string(seed) + " --input " + idle);
        ASSERT_EQ(still.status, 0);
        const double over = gameOverAt(still.out);
        EXPECT_GT(over, 0) << "seed " << seed << ": the idle run outlived 120 s";
        EXPECT_NE(still.out.find("\"name\":\"hitCar\""), std::string::npos) << "seed " << seed;

        Result steered = runWeave("sim --seconds 120 --ads none --autopilot --seed " + std::string(seed));
        ASSERT_EQ(steered.status, 0);
        const double steeredOver = gameOverAt(steered.out);
        EXPECT_TRUE(steeredOver < 0 || steeredOver > 2 * over)
            << "seed " << seed << ": idle over at " << over << " s, the autopilot at " << steeredOver << " s";
    }
}

TEST(SimBinary, StoredHealthLevelShowsOnTheHealthBar) {
    TempDir dir;
    dir.file("prefs.json", "{\"HEALTH_LEVEL_KEY\": 50}");
    std::string script = dir.file("play.txt", "0.2 click playBtn\n");
    Result r = runWeave("sim --seconds 1 --data-dir " + dir.path + " --input " + script);
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"ev\":\"health\",\"max\":98.60007"), std::string::npos) << r.out.substr(0, 2000);
}

TEST(SimBinary, BenchPrintsOneLineOfFiguresAndPlayBetweenLoadsAllocatesNothing) {
    // A minute of play: the first steer stores a new key, money packs add coins, a health
    // pack reads a level never stored.
    Result r = runWeave("bench --frames 3600 --repetitions 1");
    ASSERT_EQ(r.status, 0);
    auto ls = lines(r.out);
    ASSERT_EQ(ls.size(), 1u) << r.out;
    for (const char* key : {"frames", "ns_per_frame", "peak_rss_kb", "allocs_per_frame"})
        EXPECT_FALSE(std::isnan(numberField(ls[0], key))) << key << " in " << ls[0];
    EXPECT_EQ(numberField(ls[0], "allocs_per_frame_between_loads"), 0) << ls[0];
}

TEST(JsonLineTest, EveryLineIsValidUtf8) {
    struct Row {
        std::string in, out;
    };
    const Row rows[] = {
        {"caf\xc3\xa9 \xf0\x9f\x9a\x97", "\"caf\xc3\xa9 \xf0\x9f\x9a\x97\""},  // kept as it is
        {"a\xff"
         "b",
         "\"a\\ufffdb\""},                              // not UTF-8 at all
        {"\xc3", "\"\\ufffd\""},                        // cut short
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},             // overlong '/'
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
        {"q\"\x01", "\"q\\\"\\u0001\""},
    };
    for (const Row& r : rows) EXPECT_EQ(JsonLine::escape(r.in), r.out) << r.in;
}

// One game per data folder: a second `weave play` stops before it opens a window.
TEST(PlayBinary, ASecondGameOnOneDataFolderSaysSoAndExits) {
    TempDir held, fresh;
    weave::DataFolderLock lock;
    std::string error;
    ASSERT_EQ(lock.acquire(held.path, error), weave::DataFolderLock::Result::Held) << error;
    weave::DataFolderLock second;
    EXPECT_EQ(second.acquire(held.path, error), weave::DataFolderLock::Result::Busy);

    for (const char* command : {"play", "sim --seconds 0.5 --quiet"}) {
        Result r = runWeave(std::string(command) + " --data-dir " + held.path + " 2>&1");
        EXPECT_EQ(r.status, 1) << command;
        ASSERT_EQ(lines(r.out).size(), 1u) << r.out;
        EXPECT_NE(r.out.find("already running"), std::string::npos) << r.out;
    }
    // A folder of its own is taken, and what a killed write left there is cleared.
    std::ofstream(fresh.path + "/prefs.json.tmp-00000000deadbeef") << "{";
    EXPECT_EQ(runWeave("sim --seconds 0.5 --quiet --data-dir " + fresh.path).status, 0);
    EXPECT_FALSE(std::filesystem::exists(fresh.path + "/prefs.json.tmp-00000000deadbeef"));

    lock.release();
    EXPECT_EQ(second.acquire(held.path, error), weave::DataFolderLock::Result::Held)
        << "the lock goes with its holder";
}
