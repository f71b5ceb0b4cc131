#pragma once
// What the ad adapter needs of a mobile ad network's SDK, and nothing more: set-up, the
// banner, the interstitial and the SDK's one shared rewarded video. The adapter owns the
// banner and interstitial objects it creates (and destroys them before replacing them);
// the rewarded video belongs to the SDK.
//
// Notifications may come from the SDK's own thread; a handler must not touch the game.

#include <functional>
#include <memory>
#include <string>

namespace QuillonGames {

class AdSdk {
public:
    /// A request without targeting: no keywords, test devices, birthday, gender,
    /// child-directed tag or extras.
    struct Request {};

    /// Where a banner sits on the screen; it is centred horizontally.
    enum class Position { Top, Bottom, Center };
    /// As wide as the screen, with the height the network picks for it.
    enum class Size { AdaptiveFullWidth };

    struct Reward {
        std::string type;
        double amount = 0;
    };

    class Banner {
    public:
        virtual ~Banner() = default;
        /// Shown by the SDK as soon as it has loaded.
        virtual void load(const Request& request) = 0;
        /// Out of sight; stays loaded.
        virtual void hide() = 0;
        virtual void destroy() = 0;
    };

    class Interstitial {
    public:
        virtual ~Interstitial() = default;
        virtual void onClosed(std::function<void()> handler) = 0;
        virtual void load(const Request& request) = 0;
        virtual bool isLoaded() const = 0;
        /// Full screen, above the game.
        virtual void show() = 0;
        virtual void destroy() = 0;
    };

    class RewardedVideo {
    public:
        virtual ~RewardedVideo() = default;
        virtual void onClosed(std::function<void()> handler) = 0;
        /// Comes when the viewer has earned the reward, before the same video's closed
        /// notification.
        virtual void onRewarded(std::function<void(const Reward&)> handler) = 0;
        virtual void load(const Request& request, const std::string& unitId) = 0;
        virtual bool isLoaded() const = 0;
        virtual void show() = 0;
    };

    virtual ~AdSdk() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<Banner> createBanner(const std::string& unitId, Size size, Position position) = 0;
    virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
    /// The SDK's single shared rewarded-video object; lives as long as the SDK.
    virtual RewardedVideo& rewardBasedVideo() = 0;
};

}  // namespace QuillonGames
