#pragma once
// What the local ad network shows, drawn by the game: a house-ad banner strip, and a
// full-screen house ad with a close button for interstitials and rewarded videos (the
// video with its countdown and a progress bar). It sits on its own canvas above the game's
// UI and runs on real time, so it keeps drawing and counting while game time stands still.
// Each frame it moves the network's clock on and mirrors what the network has on screen.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"
#include "game/ads/LocalAdNetwork.h"

namespace weave {
class Button;
class Image;
class Label;
class RectTransform;
class SceneObject;
class Transform;
class World;
}  // namespace weave

namespace QuillonGames {

class LocalAdOverlay : public weave::ComponentOf<LocalAdOverlay> {
public:
    /// Draw order of the overlay's canvas: above every screen of the game.
    static constexpr int kSortingOrder = 1000;
    /// Reference pixels.
    static constexpr float kBannerHeight = 170;

    std::shared_ptr<LocalAdNetwork> network;
    weave::Link<weave::RectTransform> bannerStrip{this};
    weave::Link<weave::SceneObject> fullScreenPanel{this};
    weave::Link<weave::Label> taglineTxt{this};
    /// The rewarded video's countdown and progress bar; hidden for interstitials.
    weave::Link<weave::SceneObject> videoInfo{this};
    weave::Link<weave::Label> countdownTxt{this};
    /// Horizontal fill, 0..1 over the video.
    weave::Link<weave::Image> progressImg{this};
    /// Scene object "adCloseBtn".
    weave::Link<weave::Button> closeBtn{this};

    /// The overlay's canvas and everything on it, under `parent`, showing `network`.
    static LocalAdOverlay* build(weave::World& world, weave::Transform* parent,
                                 std::shared_ptr<LocalAdNetwork> network);

    /// Before the game's scripts, so they see loads that finished this frame.
    int executionOrder() const override { return -900; }
    void Update() override;

private:
    void showBanner();
    void showFullScreen();
    void showCountdown();

    LocalAdNetwork::FullScreen shownKind_ = LocalAdNetwork::FullScreen::None;
    /// Whole seconds on the countdown label; -1 before it was first written.
    int shownSeconds_ = -1;
};

}  // namespace QuillonGames
