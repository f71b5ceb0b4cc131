#pragma once
// Addresses and identifiers that differ between deployments: the store page, the share
// endpoints, the social app id and picture, and the ad network's identifiers. Defaults are
// compiled in; a JSON file may override any of them.

#include <string>

namespace weave {
class Log;
}

struct DeploymentSettings {
    std::string storeUrl = "https://play.google.com/store/apps/details?id=games.weave.endless";
    std::string twitterAddress = "https://twitter.com/intent/tweet";
    std::string facebookFeedAddress = "https://www.facebook.com/dialog/feed";
    std::string facebookAppId = "1938504762810374";
    std::string pictureUrl = "https://weave.games/share/picture.png";
    // The ad network's published test identifiers: safe to ship, never pay out.
    std::string admobAppId = "ca-app-pub-3940256099942544~3347511713";
    std::string admobBannerId = "ca-app-pub-3940256099942544/6300978111";
    std::string admobInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    std::string admobRewardedId = "ca-app-pub-3940256099942544/5224354917";

    /// Overrides from a JSON object of the same keys. A missing file keeps the defaults
    /// silently; an unreadable one or a value that is not text keeps them with a warning.
    static DeploymentSettings load(const std::string& path, weave::Log& log);

    /// The settings in force: the compiled-in ones (a constant, read by the services'
    /// defaults).
    static const DeploymentSettings& current();
};
