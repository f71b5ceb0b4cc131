// The world `weave play` builds on a thread of its own while the window opens.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/desktop/WorldAhead.h"

namespace fs = std::filesystem;

namespace {

// Owns a unique folder for one test and deletes it with its contents at the end of the scope. If
// creation fails the path stays empty, which is why each test asserts on it first.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/weave-worldahead-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~TempDir() {
        // The overload taking an error code reports failure without throwing, as a destructor must
        // not throw.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

TEST(WorldAhead, BuildsTheFirstSceneOnAPlatformOfTheAskedSizeWithItsSafeArea) {
    // Declared before `ahead`, so it is destroyed after it and the folder outlasts its user.
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    weave::Log soundLog;
    WorldAhead ahead({dir.path, 960, 540, {40, 0, 30, 21}, ""}, soundLog);
    std::string error;
    // join comes before any look at the world, which is built on another thread.
    ASSERT_TRUE(ahead.join(error)) << error;
    ASSERT_NE(ahead.world(), nullptr);
    weave::World& world = *ahead.world();
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
    EXPECT_EQ(&world.platform(), &ahead.platform()) << "the platform the window adopts is the world's";
    // Layouts that choose by the screen's shape saw the window's until it gives its own.
    EXPECT_EQ(ahead.platform().screenWidth(), 960);
    EXPECT_EQ(ahead.platform().screenHeight(), 540);
    EXPECT_EQ(ahead.platform().safeAreaInsets().left, 40);
    EXPECT_EQ(ahead.platform().safeAreaInsets().bottom, 21);
    EXPECT_NE(world.find("GameManager"), nullptr);
}

TEST(WorldAhead, AReplayThatCannotBePlayedIsReportedBeforeAnySceneIsBuilt) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    weave::Log soundLog;
    const std::string missing = dir.path + "/no-such-run.json";
    WorldAhead ahead({dir.path, 540, 960, {}, missing}, soundLog);
    std::string error;
    EXPECT_FALSE(ahead.join(error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    ASSERT_NE(ahead.world(), nullptr) << "made all the same, to be destroyed by its owner";
    // The failed replay stopped the work before a scene became active, so the name is still empty.
    EXPECT_EQ(ahead.world()->activeSceneName(), "");
}
