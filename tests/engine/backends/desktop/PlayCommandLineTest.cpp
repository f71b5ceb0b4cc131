// `weave play`'s command line and the window's two script commands.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/InputScript.h"
#include "app/desktop/PlayOptions.h"
#include "app/desktop/ScriptPlayer.h"
#include "engine/backends/desktop/DesktopBackend.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/World.h"

// The same text format serves two runners. Parsed for ScriptRunner::Window, the four lines all
// become commands; the table further down then shows that screenshot and quit are refused for
// ScriptRunner::Sim.
TEST(WindowScript, ScreenshotAndQuitAreTheWindowsOnly) {
    // The second line has two blanks before its path, one inside it and two after it. The expected
    // name "my shots/run 1.png" keeps the inner blank and drops the outer ones.
    const std::string text =
        "1 screenshot shots/title.png\n2.5 screenshot  my shots/run 1.png  \n3 click playBtn\n9 quit\n";
    std::vector<InputCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseInputScript(text, cmds, error, ScriptRunner::Window)) << error;
    // An assertion rather than an expectation, because the lines below index up to cmds[3].
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, InputCommand::Kind::Screenshot);
    EXPECT_EQ(cmds[0].name, "shots/title.png");
    EXPECT_EQ(cmds[1].name, "my shots/run 1.png") << "the path is the rest of the line";
    EXPECT_EQ(cmds[3].kind, InputCommand::Kind::Quit);
    EXPECT_DOUBLE_EQ(cmds[3].time, 9);

    struct Case {
        const char* text;
        ScriptRunner runner;
        const char* error;
    };
    for (Case c :
         {Case{"0 click playBtn\n1 screenshot a.png\n", ScriptRunner::Sim,
               "line 2: screenshot works only in the window (weave play --script), not in weave sim"},
          Case{"5 quit\n", ScriptRunner::Sim,
               "line 1: quit works only in the window (weave play --script), not in weave sim"},
          Case{"1 screenshot\n", ScriptRunner::Window,
               "line 1: screenshot takes the path of the PNG to write"},
          Case{"1 quit now\n", ScriptRunner::Window, "line 1: quit takes nothing after it"},
          Case{"1 jump\n", ScriptRunner::Window, "line 1: unknown command 'jump'"}}) {
        // Fresh outputs for each case, so that a message left by the case before cannot satisfy
        // this one.
        std::vector<InputCommand> out;
        std::string e;
        EXPECT_FALSE(parseInputScript(c.text, out, e, c.runner)) << c.text;
        EXPECT_EQ(e, c.error);
    }
}

// Parses no words, then a full set, then a table of bad ones. The message for a bad value repeats
// the word as it was given, so the user sees which one was refused.
TEST(PlayOptionsTest, ParsesEveryOptionAndNamesBadWords) {
    PlayOptions o;
    std::string error;
    // An empty command line is valid and leaves the defaults. The same object is parsed into again
    // below, so the second call has to replace these values.
    ASSERT_TRUE(parsePlayOptions({}, o, error));
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.benchFrames, 0u);
    ASSERT_TRUE(parsePlayOptions({"--data-dir", "/d", "--script", "s.txt", "--size", "720x1280",
                                  "--bench-frames", "600", "--safe-area", "0,47,0,34"},
                                 o, error))
        << error;
    // The four numbers are read in the order left, top, right, bottom, so 47 is the top inset and
    // 34 the bottom one.
    EXPECT_EQ(o.safeArea, (weave::SafeAreaInsets{0, 47, 0, 34}));
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.benchFrames, 600u);

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The values sit just outside each rule: 10 is below the minimum of 64, three and five insets
    // surround the required four, and 0 is below the first allowed frame count. 1e3 is refused
    // although it equals 1000, since digits alone are accepted. A missing value and an empty one
    // get different messages.
    const Case cases[] = {
        {{"--size", "540"},
         "option --size takes WIDTHxHEIGHT, each from 64 to 8192 (like 540x960), not '540'"},
        {{"--size", "10x960"},
         "option --size takes WIDTHxHEIGHT, each from 64 to 8192 (like 540x960), not '10x960'"},
        {{"--size", "-540x960"},
         "option --size takes WIDTHxHEIGHT, each from 64 to 8192 (like 540x960), not '-540x960'"},
        {{"--safe-area", "0,47,0"},
         "option --safe-area takes LEFT,TOP,RIGHT,BOTTOM in window units (like 0,47,0,34), not '0,47,0'"},
        {{"--safe-area", "0,47,0,34,1"},
         "option --safe-area takes LEFT,TOP,RIGHT,BOTTOM in window units (like 0,47,0,34), not "
         "'0,47,0,34,1'"},
        {{"--safe-area", "0,-47,0,34"},
         "option --safe-area takes LEFT,TOP,RIGHT,BOTTOM in window units (like 0,47,0,34), not '0,-47,0,34'"},
        {{"--bench-frames", "0"}, "option --bench-frames takes a whole number from 1 to 1000000, not '0'"},
        {{"--bench-frames", "1e3"},
         "option --bench-frames takes a whole number from 1 to 1000000, not '1e3'"},
        {{"--data-dir"}, "option --data-dir needs a value"},
        {{"--data-dir", ""}, "option --data-dir needs a folder, not an empty word"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
    };
    for (const Case& c : cases) {
        PlayOptions bad;
        std::string e;
        EXPECT_FALSE(parsePlayOptions(c.args, bad, e)) << c.args.front();
        EXPECT_EQ(e, c.error);
    }
}

// A screenshot shows the moment of its line even when one long frame (a slow machine's, up to
// the third of a second the game takes at most) reaches both its time and a press's after it.
TEST(WindowScript, APressTimedAfterAScreenshotWaitsForTheScreenshotsFrame) {
    // mkdtemp writes the unique name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/weave-script-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::vector<InputCommand> cmds;
    std::string error;
    // In steps of a third of a second, the step from about 1.0 to 1.33 passes both 1.1 and 1.2, so
    // both commands fall due together.
    ASSERT_TRUE(parseInputScript("1.1 screenshot " + dir + "/shot.png\n1.2 down 0.25 0.5\n", cmds, error,
                                 ScriptRunner::Window))
        << error;
    {
        weave::HeadlessBackend game(3.0f);  // frames of a third of a second
        weave::DesktopBackend window;       // never opened: the script's quit alone needs it
        // The player takes over the commands; cmds is not read again.
        ScriptPlayer player(std::move(cmds));
        weave::HeadlessPlatform& platform = game.platform();
        // apply comes before step, so that a command acts on the frame about to run. The limit of
        // 3 seconds ends the loop if no screenshot is ever taken, and the assertion after it then
        // fails.
        while (platform.screenshotCount == 0 && game.world().time().time < 3) {
            player.apply(game.world(), window);
            game.step();
        }
        ASSERT_EQ(platform.screenshotCount, 1);
        EXPECT_FALSE(game.world().input().pointerHeld()) << "the screenshot's frame had the press after it";
        player.apply(game.world(), window);
        game.step();
        EXPECT_TRUE(game.world().input().pointerHeld()) << "the press comes in the frame after";
        // Both commands have been used up by now, the press in the second apply.
        EXPECT_TRUE(player.finished());
    }
    // Runs after the inner block has closed, when the game, window and player that used the folder
    // are gone.
    std::filesystem::remove_all(dir);
}
