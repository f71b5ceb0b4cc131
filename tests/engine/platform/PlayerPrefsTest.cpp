#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlayerPrefs.h"

using namespace weave;
namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("weave-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.setEcho(false);
        log.addSink([this](LogLevel, const std::string& t) { warnings.push_back(t); });
    }
    void TearDown() override { fs::remove_all(dir); }
    void writeFile(const std::string& text) { std::ofstream(dir / "prefs.json") << text; }
    std::string readFile(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    PlayerPrefs open() { return PlayerPrefs(std::make_unique<FilePrefsStorage>(dir.string()), log); }

    fs::path dir;
    Log log;
    std::vector<std::string> warnings;
};
}  // namespace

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
    EXPECT_EQ(p.GetInt("QUILLONGAMES_DAILY_REWARD_TIME", -1), -1);
    EXPECT_EQ(p.GetString("QUILLON_COINS", "none"), "none");
    EXPECT_EQ(p.GetInt("missing", 5), 5);
    EXPECT_TRUE(p.HasKey("QUILLON_COINS"));
    EXPECT_FALSE(p.HasKey("missing"));
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndPlayStartsFromDefaults) {
    for (const char* text : {"{\"QUILLON_COINS\": 12", "[1,2]", "not json"}) {
        writeFile(text);
        warnings.clear();
        PlayerPrefs p = open();
        EXPECT_EQ(p.GetInt("QUILLON_COINS", 0), 0);
        EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt")) << text;
        EXPECT_EQ(readFile(dir / "prefs.json.corrupt"), text);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("prefs.json.corrupt"), std::string::npos);
        fs::remove(dir / "prefs.json.corrupt");
    }
}

TEST_F(PrefsTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    {
        PlayerPrefs p = open();
        p.SetInt("BESTSCORE", 40);
        p.Save();
    }
    // A crash after the temporary file was begun but before the rename.
    std::ofstream(dir / "prefs.json.tmp") << "{\"BESTSCORE\": 9";
    PlayerPrefs p = open();
    EXPECT_EQ(p.GetInt("BESTSCORE"), 40);
    p.SetInt("BESTSCORE", 41);
    p.endOfFrame();
    EXPECT_EQ(open().GetInt("BESTSCORE"), 41);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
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
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x", "ftp://h",
                            "https://a b", "https://a\n;rm -rf", "-https://x"})
        EXPECT_FALSE(p.openUrl(bad)) << bad;
    EXPECT_EQ(p.openedUrls.size(), 2u);
}

TEST_F(PrefsTest, TextsWithQuotesAndControlCharactersRoundTrip) {
    const std::string odd = "a\"b\\c\nd\x01 \xc3\xbc";
    {
        PlayerPrefs p = open();
        p.SetString("odd", odd);
        p.SetInt("neg", -2147483647 - 1);
        p.Save();
    }
    PlayerPrefs p = open();
    EXPECT_EQ(p.GetString("odd"), odd);
    EXPECT_EQ(p.GetInt("neg"), -2147483647 - 1);
    EXPECT_TRUE(warnings.empty());
}
