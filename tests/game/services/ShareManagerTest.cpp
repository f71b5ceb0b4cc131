/*
 * Checks what ShareManager hands to the platform when a score is shared by tweet, by Facebook
 * address or through the native share sheet. The headless platform records opened addresses,
 * shares and screenshots instead of performing them, and the fixture collects the world's log
 * lines, so a test calls one method and then reads those records. NativeShareManager, the builder
 * for native shares, is also driven directly for its rules on missing files and empty requests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/NativeShareManager.h"
#include "game/services/ShareManager.h"

using QuillonGames::NativeShareManager;
using QuillonGames::ShareManager;

namespace {

class Sharing : public ::testing::Test {
protected:
    Sharing() {
        auto owned = std::make_unique<weave::HeadlessPlatform>();
        // Taken before the move: the world owns the platform afterwards, and this pointer is valid
        // only as long as the world is.
        platform = owned.get();
        world = std::make_unique<weave::World>(std::move(owned));
        world->log().setEcho(false);
        world->log().addSink([this](weave::LogLevel level, const std::string& line) {
            log.push_back({level, line});
        });
        // Created after the sink is in place, so a line logged during creation would land in `log`
        // and upset the tests that count its lines.
        share = world->createObject("ShareManager")->addComponent<ShareManager>();
    }
    struct Line {
        weave::LogLevel level;
        std::string text;
    };

    weave::HeadlessPlatform* platform;
    std::unique_ptr<weave::World> world;
    std::vector<Line> log;
    ShareManager* share;
};

TEST_F(Sharing, TweetEscapesTheDefaultTextAndKeepsTheLanguage) {
    share->TwitterShare();
    ASSERT_EQ(platform->openedUrls.size(), 1u);
    // Spaces become '+', including the one that ends the text, and the hex digits are lower case.
    // The Facebook address differs in both: %20 and upper case.
    EXPECT_EQ(platform->openedUrls[0], DeploymentSettings::current().twitterAddress +
                                           "?text=Hey+Guys%21+Check+out+my+score%3a+&lang=en");
}

TEST_F(Sharing, TweetEscapingWorksOnUtf8BytesAndReservedCharacters) {
    // One character of two UTF-8 bytes gives two escapes, one for each byte.
    EXPECT_EQ(ShareManager::escapeForTweet("\xc3\xbc"), "%c3%bc");
    EXPECT_EQ(ShareManager::escapeForTweet("a&b=c/d?e#f"), "a%26b%3dc%2fd%3fe%23f");
    EXPECT_EQ(ShareManager::escapeForTweet("50% + 5$"), "50%25+%2b+5%24");
    EXPECT_EQ(ShareManager::escapeForTweet("tab\there~-_.*()"), "tab%09here~-_.*()");
}

TEST_F(Sharing, FacebookAddressCarriesEachValueUnchangedAndThePictureOnlyWhenSet) {
    share->fbAppID = "42";
    share->appUrl = "https://example.org/app";
    share->pictureUrl = "https://example.org/p.png";
    share->caption = "Cap";
    share->description = "Desc";
    std::string base = DeploymentSettings::current().facebookFeedAddress;
    EXPECT_EQ(share->facebookShareAddress(),
              base +
                  "?app_id=42&link=https://example.org/app&picture=https://example.org/p.png&caption=Cap"
                  "&description=Desc");

    // An empty picture drops the whole parameter, name included, instead of sending "&picture="
    // with no value.
    share->pictureUrl.clear();
    share->FacebookShare();
    ASSERT_EQ(platform->openedUrls.size(), 1u);
    EXPECT_EQ(platform->openedUrls[0],
              base + "?app_id=42&link=https://example.org/app&caption=Cap&description=Desc");
}

TEST_F(Sharing, FacebookDefaultsOpenWithTheirSpacesEscaped) {
    share->FacebookShare();
    const DeploymentSettings& settings = DeploymentSettings::current();
    ASSERT_EQ(platform->openedUrls.size(), 1u) << "an address with raw spaces is refused";
    EXPECT_EQ(platform->openedUrls[0],
              settings.facebookFeedAddress + "?app_id=" + settings.facebookAppId +
                  "&link=" + settings.storeUrl + "&picture=" + settings.pictureUrl +
                  "&caption=Check%20out%20My%20New%20Score:%20"
                  "&description=Enjoy%20Fun,%20free%20games!%20Challenge%20yourself%20or%20"
                  "share%20with%20friends.%20Fun%20and%20easy%20to%20use%20games.");
    // The literal is split because a hex escape takes every hex digit that follows: "\x9f"
    // directly before "e" would be read as \x9fe.
    share->caption =
        "Gr\xc3\xbc\xc3\x9f"
        "e\t";
    // The closing '&' ties the match to the end of the caption, so the tab must have become %09
    // and not been trimmed.
    EXPECT_NE(share->facebookShareAddress().find("&caption=Gr%C3%BC%C3%9Fe%09&"), std::string::npos);
}

TEST_F(Sharing, ShareBeforeAnyScreenshotLogsTheEmptyPathAndSharesTheText) {
    share->NativeShare();
    // The missing file is reported as an error but does not stop the share, which goes out with an
    // empty path.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, weave::LogLevel::Error);
    EXPECT_EQ(log[0].text, "File does not exist at path or permission denied: ");
    ASSERT_EQ(platform->shares.size(), 1u);
    const weave::ShareRequest& sent = platform->shares[0];
    EXPECT_EQ(sent.subject, "Share Via");
    EXPECT_EQ(sent.text, "Can you beat my score!!! " + DeploymentSettings::current().storeUrl);
    EXPECT_EQ(sent.filePath, "");
}

TEST_F(Sharing, ScreenshotLandsInTheDataFolderAndTravelsWithTheShare) {
    share->CreateScreenshot();
    std::string expected =
        (std::filesystem::path(platform->persistentDataPath()) / "screenshot.png").string();
    EXPECT_EQ(share->ScreenshotPath(), expected);
    EXPECT_EQ(platform->screenshotCount, 1);
    EXPECT_EQ(platform->lastScreenshot, expected);

    share->NativeShare();
    // No error line means the screenshot path passed the check that an empty path fails in the
    // test above.
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(platform->shares.size(), 1u);
    EXPECT_EQ(platform->shares[0].filePath, expected);
}

TEST_F(Sharing, AppUrlIsTakenOnCreationOnly) {
    std::string first = share->AppUrl();
    // The field can still change, and facebookShareAddress() reads it at call time, but AppUrl()
    // keeps its first answer.
    share->appUrl = "https://example.org/changed";
    EXPECT_EQ(share->AppUrl(), first);
}

TEST_F(Sharing, LaterCopyRemovesItselfAtOnce) {
    // Held in a Ref, which tests false once its component is gone; a raw pointer could not show
    // that.
    weave::Ref<ShareManager> second = world->createObject("ShareManager")->addComponent<ShareManager>();
    EXPECT_FALSE(second);
    EXPECT_EQ(ShareManager::Instance(), share);
}

TEST_F(Sharing, BuilderKeepsFilesAndTypesPairedAndSubjectUntilReplaced) {
    NativeShareManager builder(*world);
    builder.AddFile("/no/such/file.png", std::string("image/png"));
    // A refused file adds neither a path nor a type, so the same index keeps naming a file and its
    // type in both lists.
    EXPECT_TRUE(builder.files.empty());
    EXPECT_TRUE(builder.mimes.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "File does not exist at path or permission denied: /no/such/file.png");

    // nullopt leaves the earlier subject alone, while an empty string is a value and replaces it.
    builder.SetSubject(std::string("first")).SetSubject(std::nullopt);
    EXPECT_EQ(builder.subject, "first");
    builder.SetSubject(std::string());
    EXPECT_EQ(builder.subject, "");
}

TEST_F(Sharing, NothingToShareOnlyWarns) {
    NativeShareManager(*world).SetSubject(std::string()).SetText(std::string()).Share();
    EXPECT_TRUE(platform->shares.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, weave::LogLevel::Warning);
    EXPECT_EQ(log[0].text, "Share Error: attempting to share nothing!");
}

}  // namespace
