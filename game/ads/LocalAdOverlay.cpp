#include "game/ads/LocalAdOverlay.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/LocalAdNetwork.h"

namespace QuillonGames {

using weave::Color;
using weave::Vec2;

namespace {

const char* const kHeadline = "WEAVE \xE2\x80\x94 the endless road";
// The full-screen ad's headline in two lines, so it fits a 360-wide phone at a size that reads.
const char* const kTitle = "WEAVE";
const char* const kSubtitle = "the endless road";
const char* const kTagline = "Weave between the traffic. Play again!";
const char* const kVideoTagline = "Watch to the end for your reward";
const char* const kEarned = "Reward earned \xE2\x80\x94 close the ad";
/// The tagline once the video has been watched: no longer asking to watch on.
const char* const kVideoThanks = "Thanks for watching!";

// Opaque: an ad covers the game wholly, nothing of the screen behind shows through.
const Color kNight{0.06f, 0.07f, 0.12f, 1};
const Color kBannerBlue{0.10f, 0.16f, 0.32f, 1};
const Color kAccent{1.0f, 0.55f, 0.12f, 1};
const Color kAsphalt{0.22f, 0.23f, 0.26f, 1};
const Color kHeroCar{0.95f, 0.25f, 0.30f, 1};

/// Column centres of the full-screen ad on a landscape screen, reference pixels.
constexpr float kLeftColumn = -480, kRightColumn = 480;
/// The close button: 44 CSS pixels on a 360-wide phone.
constexpr float kCloseSize = 132;

void placeBand(weave::RectTransform& rt, float y) {
    rt.anchorMin = {0, y};
    rt.anchorMax = {1, y};
    rt.pivot = {0.5f, y};
}

/// A UI element: anchored at `anchor` (both corners), pivot centred.
weave::RectTransform* element(weave::World& world, const char* name, weave::Transform* parent, Vec2 anchor,
                              Vec2 position, Vec2 size) {
    auto* rt = world.createObject(name, parent)->addComponent<weave::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

/// A band as wide as its parent, `height` tall, at fraction `y` of its height (its pivot
/// there too, so 0 and 1 sit on the edges).
weave::RectTransform* band(weave::World& world, const char* name, weave::Transform* parent, float y,
                           float height) {
    auto* rt = world.createObject(name, parent)->addComponent<weave::RectTransform>();
    placeBand(*rt, y);
    rt->sizeDelta = {0, height};
    return rt;
}

/// An element stretched over its whole parent.
weave::RectTransform* stretched(weave::World& world, const char* name, weave::Transform* parent) {
    auto* rt = world.createObject(name, parent)->addComponent<weave::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return rt;
}

weave::Image* paint(weave::RectTransform* rt, Color color, float cornerRadius = 0) {
    auto* img = rt->sceneObject().addComponent<weave::Image>();
    img->color = color;
    img->cornerRadius = cornerRadius;
    return img;
}

weave::Label* write(weave::RectTransform* rt, const char* text, float fontSize,
                    Color color = Color::white()) {
    auto* label = rt->sceneObject().addComponent<weave::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->outline = true;
    return label;
}

/// The banner strip: the game's name on a blue band with an orange edge and an "Ad" badge.
weave::RectTransform* buildBanner(weave::World& world, weave::Transform* canvas) {
    auto* strip = band(world, "adBanner", canvas, 0, LocalAdOverlay::kBannerHeight);
    paint(strip, kBannerBlue);
    paint(band(world, "adBannerEdge", &strip->transform(), 1, 8), kAccent);
    write(element(world, "adBannerBadge", &strip->transform(), {0, 0.5f}, {75, 0}, {100, 60}), "Ad", 44,
          kAccent);
    write(element(world, "adBannerTxt", &strip->transform(), {0.5f, 0.5f}, {30, 0}, {860, 120}), kHeadline,
          56);
    strip->sceneObject().setActive(false);
    return strip;
}

/// A road seen from above with the game's car on it: the house ad's picture.
void buildPicture(weave::World& world, weave::Transform* panel) {
    auto* road = element(world, "adRoad", panel, {0.5f, 0.5f}, {0, 20}, {520, 820});
    road->setLandscape({0.5f, 0.5f}, {kRightColumn, 0});
    paint(road, kAsphalt, 24);
    for (int i = 0; i < 4; ++i) {
        auto* dash = element(world, "adRoadDash", &road->transform(), {0.5f, 0.5f}, {0, -300.0f + 200.0f * i},
                             {18, 110});
        paint(dash, Color::white(), 9);
    }
    paint(element(world, "adCar", &road->transform(), {0.5f, 0.5f}, {-130, -150}, {150, 250}), kHeroCar, 36);
    paint(element(world, "adTraffic", &road->transform(), {0.5f, 0.5f}, {130, 190}, {140, 230}),
          Color{0.55f, 0.60f, 0.66f, 1}, 34);
}

/// The headline, the tagline and the video's countdown; in the left column when landscape.
weave::Label* buildWords(weave::World& world, weave::Transform* panel) {
    auto* title = element(world, "adTitleTxt", panel, {0.5f, 1}, {0, -250}, {1000, 150});
    title->setLandscape({0.5f, 1}, {kLeftColumn, -220}, {900, 150});
    write(title, kTitle, 140);
    auto* subtitle = element(world, "adSubtitleTxt", panel, {0.5f, 1}, {0, -370}, {1000, 90});
    subtitle->setLandscape({0.5f, 1}, {kLeftColumn, -350}, {900, 90});
    write(subtitle, kSubtitle, 64, kAccent);
    auto* tagline = element(world, "adTaglineTxt", panel, {0.5f, 0}, {0, 360}, {1000, 90});
    tagline->setLandscape({0.5f, 0}, {kLeftColumn, 420}, {900, 90});
    return write(tagline, kTagline, 48);
}

}  // namespace

LocalAdOverlay* LocalAdOverlay::build(weave::World& world, weave::Transform* parent,
                                      std::shared_ptr<LocalAdNetwork> network) {
    weave::SceneObject* root = world.createObject("AdOverlay", parent);
    root->addComponent<weave::Canvas>()->sortingOrder = kSortingOrder;
    weave::Transform* canvas = &root->transform();
    weave::RectTransform* banner = buildBanner(world, canvas);

    // The backdrop covers the whole screen, notch included, and takes every press, so nothing
    // of the game sees one; what stands on it keeps to the safe area.
    auto* panel = stretched(world, "adFullScreen", canvas);
    weave::Transform* c = &panel->transform();
    auto* backdrop = stretched(world, "adBackdrop", c);
    backdrop->bleed = true;
    paint(backdrop, kNight);
    write(element(world, "adBadge", c, {0, 1}, {90, -90}, {110, 60}), "Ad", 44, kAccent);
    buildPicture(world, c);
    weave::Label* tagline = buildWords(world, c);

    auto* video = element(world, "adVideoInfo", c, {0.5f, 0}, {0, 200}, {800, 180});
    video->setLandscape({0.5f, 0}, {kLeftColumn, 200});
    weave::Label* countdown =
        write(element(world, "adCountdownTxt", &video->transform(), {0.5f, 1}, {0, -40}, {800, 80}), "", 52);
    auto* track = element(world, "adProgressBack", &video->transform(), {0.5f, 0}, {0, 40}, {760, 28});
    paint(track, Color{1, 1, 1, 0.2f}, 14);
    weave::Image* progress = paint(stretched(world, "adProgress", &track->transform()), kAccent, 14);
    progress->fillMethod = weave::FillMethod::Horizontal;
    progress->setFillAmount(0);

    auto* close = element(world, "adCloseBtn", c, {1, 1}, {-100, -100}, {kCloseSize, kCloseSize});
    paint(close, Color{1, 1, 1, 0.92f}, kCloseSize * 0.5f);
    weave::Button* closeButton = close->sceneObject().addComponent<weave::Button>();
    write(element(world, "adCloseTxt", &close->transform(), {0.5f, 0.5f}, {0, 0}, {kCloseSize, kCloseSize}),
          "X", 64, Color{0.1f, 0.1f, 0.14f, 1})
        ->outline = false;
    closeButton->addOnClick([weak = std::weak_ptr<LocalAdNetwork>(network)] {
        if (auto net = weak.lock()) net->closeFullScreen();
    });
    panel->sceneObject().setActive(false);

    auto* overlay = root->addComponent<LocalAdOverlay>();
    overlay->network = std::move(network);
    overlay->bannerStrip = banner;
    overlay->fullScreenPanel = &panel->sceneObject();
    overlay->taglineTxt = tagline;
    overlay->videoInfo = &video->sceneObject();
    overlay->countdownTxt = countdown;
    countdown->text.reserve(std::char_traits<char>::length(kEarned));
    overlay->progressImg = progress;
    overlay->closeBtn = closeButton;
    return overlay;
}

void LocalAdOverlay::Update() {
    if (!network) return;
    network->advance(world().time().realtime);
    showBanner();
    showFullScreen();
}

void LocalAdOverlay::showBanner() {
    if (!bannerStrip) return;
    bool shown = network->bannerShown();
    weave::SceneObject& strip = bannerStrip->sceneObject();
    if (strip.activeSelf() != shown) strip.setActive(shown);
    if (!shown) return;
    float y = 0.5f;
    switch (network->bannerPosition()) {
        case AdSdk::Position::Top: y = 1; break;
        case AdSdk::Position::Bottom: y = 0; break;
        case AdSdk::Position::Center: y = 0.5f; break;
    }
    placeBand(*bannerStrip, y);
}

void LocalAdOverlay::showFullScreen() {
    if (!fullScreenPanel) return;
    LocalAdNetwork::FullScreen kind = network->fullScreen();
    bool video = kind == LocalAdNetwork::FullScreen::Rewarded;
    // One ad may close and the next open between two frames: compare kinds, not activity.
    if (kind != shownKind_) {
        shownKind_ = kind;
        fullScreenPanel->setActive(kind != LocalAdNetwork::FullScreen::None);
        if (taglineTxt) taglineTxt->text = video ? kVideoTagline : kTagline;
        if (videoInfo) videoInfo->setActive(video);
        shownSeconds_ = -1;
    }
    if (video) showCountdown();
}

void LocalAdOverlay::showCountdown() {
    double left = network->rewardSecondsLeft();
    if (progressImg)
        progressImg->setFillAmount(static_cast<float>(1.0 - left / LocalAdNetwork::kRewardedVideoSeconds));
    // The label changes once a second, not every frame.
    int seconds = static_cast<int>(std::ceil(left));
    if (seconds == shownSeconds_ || !countdownTxt) return;
    shownSeconds_ = seconds;
    // Written in place: the label took room for the longest text when it was built.
    std::string& text = countdownTxt->text;
    if (seconds > 0) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, seconds).ptr;
        text.assign("Reward in ").append(digits, end);
    } else {
        text.assign(kEarned);
        if (taglineTxt) taglineTxt->text.assign(kVideoThanks);
    }
}

}  // namespace QuillonGames
