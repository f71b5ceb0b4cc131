/*
 * Simulates ad loading and display as state changes driven by a clock. The ad objects hold their
 * own flags and a Load record; startLoad() stamps the record with a due time, and advance() later
 * turns due loads into loaded ads and pays the rewarded video. The network keeps plain pointers to
 * live banners and interstitials, which they leave through forget(), and fullScreen_ is the shared
 * gate that lets one full-screen ad up at a time. State is updated before events are raised,
 * because handlers may call straight back in.
 */
#include "game/ads/LocalAdNetwork.h"

#include <algorithm>

#include "engine/core/ObjectStorage.h"

namespace QuillonGames {

weave::ClassWideEvent<std::string_view> LocalAdNetwork::AdShown;
weave::ClassWideEvent<> LocalAdNetwork::AdRewarded;
weave::ClassWideEvent<std::string_view> LocalAdNetwork::AdClosed;

// --- the objects handed to the adapter ------------------------------------------------------

// Banners and interstitials are made during play (a banner comes back after each ad): they
// live in ObjectStorage, which a scene load reserves, so that making one allocates nothing.
class LocalAdNetwork::LocalBanner final : public AdSdk::Banner, public weave::InObjectStorage {
public:
    LocalBanner(std::shared_ptr<LocalAdNetwork> network, Position position)
        : network_(std::move(network)), position_(position) {}
    // Dropped without destroy() (its owner went away): leave the screen quietly.
    ~LocalBanner() override {
        if (!destroyed_) network_->forget(this);
    }

    void load(const Request&) override {
        if (!destroyed_) network_->startLoad(load_);
    }
    void hide() override {
        if (destroyed_ || hidden_) return;
        // Read before hidden_ changes, since shown() is false afterwards; a banner hidden while
        // still loading raises no AdClosed.
        bool wasShown = shown();
        hidden_ = true;
        if (wasShown) AdClosed.raise("banner");
    }
    void destroy() override {
        if (destroyed_) return;
        bool wasShown = shown();
        destroyed_ = true;
        // Leaves the list before AdClosed, so a handler asking bannerShown() no longer counts this
        // banner.
        network_->forget(this);
        if (wasShown) AdClosed.raise("banner");
    }

    bool shown() const { return loaded_ && !hidden_ && !destroyed_; }

    // Shared ownership keeps the network alive until its last banner has gone, so the destructor
    // still has a list to leave.
    std::shared_ptr<LocalAdNetwork> network_;
    Position position_;
    Load load_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

class LocalAdNetwork::LocalInterstitial final : public AdSdk::Interstitial, public weave::InObjectStorage {
public:
    explicit LocalInterstitial(std::shared_ptr<LocalAdNetwork> network) : network_(std::move(network)) {}
    // Unlike a banner's, this can announce: forget() raises AdClosed if the interstitial was on
    // screen.
    ~LocalInterstitial() override {
        if (!destroyed_) network_->forget(this);
    }

    void onClosed(std::function<void()> handler) override { closed_.subscribe(nullptr, std::move(handler)); }
    // An interstitial is shown once; after that it only waits to be destroyed.
    void load(const Request&) override {
        if (!destroyed_ && !used_) network_->startLoad(load_);
    }
    bool isLoaded() const override { return loaded_ && !used_ && !destroyed_; }
    void show() override {
        // isLoaded() stays true while the ad is on screen, because used_ is set at closing;
        // showing_ is what turns a second show() away.
        if (!isLoaded() || showing_ || network_->fullScreen_ != FullScreen::None) return;
        showing_ = true;
        network_->fullScreen_ = FullScreen::Interstitial;
        network_->shownInterstitial_ = this;
        AdShown.raise("interstitial");
    }
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        network_->forget(this);
    }

    std::shared_ptr<LocalAdNetwork> network_;
    weave::Event<> closed_;
    Load load_;
    bool loaded_ = false;
    bool showing_ = false;
    bool used_ = false;
    bool destroyed_ = false;
};

class LocalAdNetwork::LocalVideo final : public AdSdk::RewardedVideo {
public:
    explicit LocalVideo(LocalAdNetwork& network) : network_(network) {}

    void onClosed(std::function<void()> handler) override { closed_.subscribe(nullptr, std::move(handler)); }
    void onRewarded(std::function<void(const Reward&)> handler) override {
        rewarded_.subscribe(nullptr, std::move(handler));
    }
    // A ready video is kept, a load that will fill runs on, and the video on screen
    // finishes before the next one loads.
    void load(const Request&, const std::string&) override {
        // A pending load that will not fill does not block a new one. If fills was off at the
        // first call and is on at the next, the second call restarts the load and it can finish.
        if (showing_ || loaded_ || (load_.pending && load_.willFill)) return;
        network_.startLoad(load_);
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_ || network_.fullScreen_ != FullScreen::None) return;
        loaded_ = false;
        showing_ = true;
        earned_ = false;
        shownAt_ = network_.now_;
        network_.fullScreen_ = FullScreen::Rewarded;
        AdShown.raise("rewarded");
    }

    // A plain reference, because the network owns the video; a shared pointer here would be a
    // cycle that kept both alive.
    LocalAdNetwork& network_;
    weave::Event<> closed_;
    weave::Event<const Reward&> rewarded_;
    Load load_;
    bool loaded_ = false;
    bool showing_ = false;
    bool earned_ = false;
    double shownAt_ = 0;
};

// --- the network ----------------------------------------------------------------------------

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings)
    : settings(settings), video_(std::make_unique<LocalVideo>(*this)) {
    banners_.reserve(kObjectsReserved);
    interstitials_.reserve(kObjectsReserved);
}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::initialize(const std::string& appId) { appId_ = appId; }

std::unique_ptr<AdSdk::Banner> LocalAdNetwork::createBanner(const std::string&, Size, Position position) {
    // shared_from_this() needs a network already held by a shared_ptr, and throws
    // std::bad_weak_ptr otherwise.
    auto banner = std::make_unique<LocalBanner>(shared_from_this(), position);
    banners_.push_back(banner.get());
    return banner;
}

std::unique_ptr<AdSdk::Interstitial> LocalAdNetwork::createInterstitial(const std::string&) {
    auto interstitial = std::make_unique<LocalInterstitial>(shared_from_this());
    interstitials_.push_back(interstitial.get());
    return interstitial;
}

AdSdk::RewardedVideo& LocalAdNetwork::rewardBasedVideo() { return *video_; }

void LocalAdNetwork::advance(double realtime) {
    // The clock moves first: due times and the countdown below are compared with now_.
    now_ = realtime;
    finishBannerLoads();
    finishInterstitialLoads();
    runVideo();
}

void LocalAdNetwork::closeFullScreen() {
    // Notifications last: a handler may destroy the ad or ask for the next one.
    if (fullScreen_ == FullScreen::Interstitial) {
        LocalInterstitial* ad = shownInterstitial_;
        fullScreen_ = FullScreen::None;
        // Cleared before the notifications, so a handler that destroys the ad reaches forget()
        // with nothing on screen, and AdClosed is raised once.
        shownInterstitial_ = nullptr;
        ad->showing_ = false;
        ad->used_ = true;
        ad->closed_.raise();
        AdClosed.raise("interstitial");
    } else if (fullScreen_ == FullScreen::Rewarded) {
        fullScreen_ = FullScreen::None;
        // Stops the countdown in runVideo(): a video closed after 3 of its 5 seconds pays nothing.
        video_->showing_ = false;
        video_->closed_.raise();
        AdClosed.raise("rewarded");
    }
}

void LocalAdNetwork::withdraw() {
    for (LocalInterstitial* ad : interstitials_) {
        if (ad->showing_) continue;
        ad->loaded_ = false;
        ad->load_.pending = false;
    }
    // Needs no showing_ test: show() already cleared loaded_, and playback depends on showing_ and
    // shownAt_, which stay as they are.
    video_->loaded_ = false;
    video_->load_.pending = false;
}

bool LocalAdNetwork::bannerShown() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const LocalBanner* b) { return b->shown(); });
}

AdSdk::Position LocalAdNetwork::bannerPosition() const {
    // New banners are appended, so walking backwards finds the newest one shown.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if ((*it)->shown()) return (*it)->position_;
    return Position::Bottom;
}

double LocalAdNetwork::rewardSecondsLeft() const {
    if (fullScreen_ != FullScreen::Rewarded) return 0;
    // Shown at 10 with the clock at 12, 5 - 2 leaves 3; from 15 on the result is held at 0.
    return std::max(0.0, kRewardedVideoSeconds - (now_ - video_->shownAt_));
}

// --- loads and the countdown ----------------------------------------------------------------

void LocalAdNetwork::startLoad(Load& load) {
    // Overwrites a load already in flight. With loadSeconds at 1, a load started at 10 is due at
    // 11; asked for again at 10.5, it is due at 11.5.
    load.pending = true;
    load.willFill = settings.fills;
    load.due = now_ + settings.loadSeconds;
    ++loadsStarted_;
}

bool LocalAdNetwork::loadFinished(Load& load) const {
    // A load that will not fill stays pending until it is restarted or withdrawn. A finished one
    // reports true once, as pending is cleared.
    if (!load.pending || !load.willFill || now_ < load.due) return false;
    load.pending = false;
    return true;
}

void LocalAdNetwork::finishBannerLoads() {
    // By index: an AdShown handler may create or destroy banners.
    for (size_t i = 0; i < banners_.size(); ++i) {
        LocalBanner* b = banners_[i];
        // loadFinished() comes first so that a repeat load on a loaded banner is used up without a
        // second AdShown.
        if (!loadFinished(b->load_) || b->loaded_) continue;
        b->loaded_ = true;
        if (b->shown()) AdShown.raise("banner");
    }
}

void LocalAdNetwork::finishInterstitialLoads() {
    for (LocalInterstitial* ad : interstitials_)
        if (loadFinished(ad->load_)) ad->loaded_ = true;
}

void LocalAdNetwork::runVideo() {
    if (loadFinished(video_->load_)) video_->loaded_ = true;
    if (!video_->showing_ || video_->earned_) return;
    if (now_ - video_->shownAt_ < kRewardedVideoSeconds) return;
    // Set before the events, so the reward is paid once per showing however many frames follow.
    video_->earned_ = true;
    video_->rewarded_.raise(Reward{"coins", 1});
    AdRewarded.raise();
}

void LocalAdNetwork::forget(LocalBanner* banner) {
    banners_.erase(std::remove(banners_.begin(), banners_.end(), banner), banners_.end());
}

void LocalAdNetwork::forget(LocalInterstitial* interstitial) {
    interstitials_.erase(std::remove(interstitials_.begin(), interstitials_.end(), interstitial),
                         interstitials_.end());
    if (shownInterstitial_ != interstitial) return;
    // Destroyed while on screen: it goes without a closed notification.
    shownInterstitial_ = nullptr;
    fullScreen_ = FullScreen::None;
    AdClosed.raise("interstitial");
}

}  // namespace QuillonGames
