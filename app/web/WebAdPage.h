#pragma once
// The browser's side of the VAST ad network: the page (AdBridge.js and the ad client it loads
// after the first frame) fetches the publisher's tags, plays the videos and frames the banner;
// its answers come back through the functions this file exports. Made once, before the first
// frame, it puts a VastAdNetwork under the gameplay scene's ad adapter in place of the house
// network, which the new network keeps for every unit without a tag.

#include <memory>
#include <string>

#include "game/ads/AdPage.h"

namespace QuillonGames {
class VastAdNetwork;
}

class WebAdPage final : public QuillonGames::AdPage {
public:
    /// Takes over the adapter's network; does nothing when there is no adapter.
    WebAdPage();
    ~WebAdPage() override;

    void initialize(const std::string& appId) override;
    Serving serves(const std::string& unitId) const override;
    void load(int ticket, Kind kind, const std::string& unitId) override;
    void show(int ticket) override;
    void hide(int ticket) override;
    void drop(int ticket) override;

    QuillonGames::VastAdNetwork* network() const { return network_.lock().get(); }

private:
    std::weak_ptr<QuillonGames::VastAdNetwork> network_;
};
