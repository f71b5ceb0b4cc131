// The title menu's notice that progress is not being saved.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backends/headless/HeadlessBackend.h"
#include "game/scenes/Scenes.h"
#include "game/screens/gameplay/menu/SaveNotice.h"
#include "tests/game/screens/ScreenProbe.h"

namespace fs = std::filesystem;
using weave::SaveProblem;

TEST(SaveNotice, SaysWhyInWords) {
    struct Row {
        SaveProblem problem;
        int code;
        const char* text;
    };
    const Row rows[] = {
        {SaveProblem::None, 0, ""},
        {SaveProblem::Unreadable, EACCES,
         "Progress is not being saved:\nthe saved game cannot be read\n(no permission)"},
        {SaveProblem::CannotSetAside, EEXIST,
         "Progress is not being saved:\nthe damaged save cannot be set aside"},
        {SaveProblem::CannotWrite, ENOSPC,
         "Progress is not being saved:\nthe save cannot be written\n(storage is full)"},
        {SaveProblem::CannotWrite, EROFS,
         "Progress is not being saved:\nthe save cannot be written\n(read-only storage)"},
        {SaveProblem::CannotKeepCopy, ENOSPC,
         "Progress is not being saved:\na copy of the damaged save cannot be kept\n(storage is full)"},
    };
    for (const Row& r : rows) EXPECT_EQ(SaveNotice::textFor(r.problem, r.code), r.text);
}

// A data folder that cannot be written, even by root: its path runs through a plain file.
TEST(SaveNotice, TheTitleMenuNamesAFolderThatCannotBeWritten) {
    std::string tmpl = (fs::temp_directory_path() / "weave-notice-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr) << tmpl;
    const fs::path base = tmpl;
    std::ofstream(base / "file") << "x";
    {
        weave::HeadlessBackend backend(60.0f, (base / "file" / "weave").string());
        weave::World& world = backend.world();
        world.log().setEcho(false);
        startGame(world);
        backend.steps(2);  // the scene's start stores the upgrade levels
        EXPECT_TRUE(screenprobe::shown(world, "saveNoticeTxt"));
        // The data folder's parent is a file: the folder cannot be made.
        EXPECT_EQ(world.prefs().saveErrorCode(), ENOTDIR);
        EXPECT_EQ(screenprobe::text(world, "saveNoticeTxt"),
                  "Progress is not being saved:\nthe save cannot be written\n(its folder is missing)");
        EXPECT_EQ(world.prefs().saveProblem(), SaveProblem::CannotWrite);
        // The settings group opens where it stands: it steps aside, and comes back after.
        screenprobe::press(world, "settingBtn");
        backend.run(0.5);
        EXPECT_EQ(screenprobe::text(world, "saveNoticeTxt"), "");
        screenprobe::press(world, "backBtn");
        backend.run(0.5);
        EXPECT_EQ(screenprobe::text(world, "saveNoticeTxt"),
                  "Progress is not being saved:\nthe save cannot be written\n(its folder is missing)");
    }
    fs::remove_all(base);
}

TEST(SaveNotice, SaysNothingWhileSavingWorks) {
    weave::HeadlessBackend backend(60.0f);
    backend.world().log().setEcho(false);
    startGame(backend.world());
    backend.steps(2);
    EXPECT_EQ(screenprobe::text(backend.world(), "saveNoticeTxt"), "");
}
