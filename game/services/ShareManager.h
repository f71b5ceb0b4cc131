#pragma once
// Sharing a result: the screenshot, the phone's share sheet, and the prepared Twitter and
// Facebook share pages. Addresses and identifiers default to the deployment settings.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "game/services/DeploymentSettings.h"

namespace QuillonGames {

class ShareManager : public weave::ComponentOf<ShareManager> {
public:
    static ShareManager* Instance() { return weave::Instance<ShareManager>::get(); }

    std::string screenshotName = "screenshot.png";
    std::string shareText = "Can you beat my score!!!";
    std::string shareSubject = "Share Via";
    std::string appUrl = DeploymentSettings::current().storeUrl;
    /// Base of the tweet-composition request.
    std::string titterAddress = DeploymentSettings::current().twitterAddress;
    std::string textToDisplay = "Hey Guys! Check out my score: ";
    std::string tweetLanguage = "en";
    std::string fbAppID = DeploymentSettings::current().facebookAppId;
    std::string caption = "Check out My New Score: ";
    /// Left out of the Facebook request when empty.
    std::string pictureUrl = DeploymentSettings::current().pictureUrl;
    std::string description =
        "Enjoy Fun, free games! Challenge yourself or share with friends. Fun and easy to use games.";

    /// Full path of the screenshot; empty until the first capture.
    const std::string& ScreenshotPath() const { return screenshotPath_; }
    const std::string& AppUrl() const { return appUrl_; }

    void CreateScreenshot();
    void NativeShare();
    void TwitterShare();
    void FacebookShare();

    /// The address TwitterShare opens.
    std::string twitterShareAddress() const;
    /// The address FacebookShare opens.
    std::string facebookShareAddress() const;
    /// Query escaping of the Twitter values: UTF-8 bytes, space as "+", reserved and
    /// non-printable bytes as "%" and two lowercase hex digits.
    static std::string escapeForTweet(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    std::string screenshotPath_;
    /// The platform's data folder, asked for once at load.
    std::string dataPath_;
    std::string appUrl_;
};

}  // namespace QuillonGames
