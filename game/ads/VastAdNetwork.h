#pragma once
// The ad network of the browser build: ads from the publisher's own ad server, over the open
// protocols every ad server speaks (VAST for the two videos, a display tag for the banner),
// played by the page (AdPage). Units the publisher names no tag for, and every unit until the
// page knows the publisher's configuration, fall back on the house network it wraps, so a
// site without a configuration plays exactly as before.
//
// Guarantees:
//   - a unit's objects decide house or tag at their load, once the configuration is known; a
//     load asked for before then waits for it (the adapter sees "not loaded" meanwhile);
//   - an answer of the page counts only for the load it was given (its ticket): an
//     interstitial destroyed while loading, or replaced, never turns its successor loaded;
//   - the rewarded video loads once at a time: asking again while a load runs, while one is
//     ready or while one plays starts nothing (the page keeps the ad server from being asked
//     on every frame after a failure by waiting before its next try);
//   - the rewarded notification comes only when the video played to its end, and before the
//     closed one; an interstitial's closed notification comes once it left the screen.
// Assumes everything runs on the page's one thread; the page's answers arrive between frames.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdPage.h"
#include "game/ads/AdSdk.h"

namespace QuillonGames {

class VastAdNetwork : public AdSdk, public std::enable_shared_from_this<VastAdNetwork> {
public:
    /// What the page tells about a load.
    enum class PageEvent {
        Loaded,    ///< the ad is ready to show (a banner: on screen)
        Failed,    ///< no ad: an error, an empty answer, a timeout or no network
        Rewarded,  ///< the video played to its end
        Closed,    ///< the full-screen ad left the screen
    };

    /// `house` serves what has no tag; `page` must outlive the network. Make it with
    /// std::make_shared: the objects it hands out keep it alive.
    VastAdNetwork(std::shared_ptr<AdSdk> house, AdPage& page);
    ~VastAdNetwork() override;

    void initialize(const std::string& appId) override;
    std::unique_ptr<Banner> createBanner(const std::string& unitId, Size size, Position position) override;
    std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    RewardedVideo& rewardBasedVideo() override;

    // --- the page's side -------------------------------------------------------------------
    /// The publisher's configuration has arrived: the loads that waited for it start.
    void configurationKnown();
    void pageEvent(int ticket, PageEvent event);

private:
    class TagBanner;
    class TagInterstitial;
    class TagVideo;
    /// Something that holds a ticket and hears the page's answers to it.
    struct Listener {
        virtual ~Listener() = default;
        virtual void heard(PageEvent event) = 0;
        /// Starts a load that waited for the configuration.
        virtual void configurationKnown() = 0;
        /// The load the page is working on for this object; 0 for none.
        int ticket = 0;
    };

    int newTicket() { return ++lastTicket_; }
    void listen(Listener* listener);
    void forget(Listener* listener);

    std::shared_ptr<AdSdk> house_;
    AdPage& page_;
    std::unique_ptr<TagVideo> video_;
    /// Banners and interstitials alive (the adapter keeps one of each and its replacement).
    std::vector<Listener*> listeners_;
    int lastTicket_ = 0;
};

}  // namespace QuillonGames
