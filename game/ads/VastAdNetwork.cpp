/*
 * Puts one ad interface in front of two sources: a load asks the page whether its unit is served
 * by a tag or by the wrapped house network, and goes there. While the answer is unknown, the
 * object keeps a waiting flag and the network's configurationKnown() tries again. A tag load takes
 * a fresh number from the network's shared counter, and the page's answers return through
 * pageEvent(), which looks for the object holding that number. The network lists banners and
 * interstitials by raw pointer from creation until destroy(); the rewarded video is its own member
 * and is addressed directly.
 */
#include "game/ads/VastAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/ObjectStorage.h"

namespace QuillonGames {

// --- the banner -------------------------------------------------------------------------------

class VastAdNetwork::TagBanner final : public AdSdk::Banner, public Listener, public weave::InObjectStorage {
public:
    TagBanner(std::shared_ptr<VastAdNetwork> network, std::string unitId, std::unique_ptr<Banner> house)
        : network_(std::move(network)), unitId_(std::move(unitId)), house_(std::move(house)) {}
    ~TagBanner() override { destroy(); }

    void load(const Request&) override {
        if (destroyed_) return;
        waiting_ = true;
        // Tried at once. If the page still answers Unknown, waiting_ stays set and the network's
        // later call finishes the load.
        configurationKnown();
    }
    void hide() override {
        if (destroyed_) return;
        house_->hide();
        if (ticket) network_->page_.hide(ticket);
    }
    // Runs its body once, whether the owner or the destructor calls it first. Leaving the
    // network's list keeps later page answers from reaching a deleted object, and network_ holds
    // the network alive until that is done.
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        house_->destroy();
        dropTicket();
        network_->forget(this);
    }

    // A banner that fails stays away; the adapter asks for the next one.
    void heard(PageEvent) override {}
    void configurationKnown() override {
        if (!waiting_) return;
        const AdPage::Serving serving = network_->page_.serves(unitId_);
        if (serving == AdPage::Serving::Unknown) return;
        waiting_ = false;
        if (serving == AdPage::Serving::House) {
            house_->load(Request{});
            return;
        }
        // A reload gives up the previous ad before taking a new number. If ticket 3 is dropped and
        // the new load gets 4, a late answer to 3 matches no listener.
        dropTicket();
        ticket = network_->newTicket();
        network_->page_.load(ticket, AdPage::Kind::Banner, unitId_);
    }

private:
    void dropTicket() {
        if (ticket) network_->page_.drop(ticket);
        ticket = 0;
    }

    std::shared_ptr<VastAdNetwork> network_;
    std::string unitId_;
    std::unique_ptr<Banner> house_;
    bool waiting_ = false;
    bool destroyed_ = false;
};

// --- the interstitial -------------------------------------------------------------------------

class VastAdNetwork::TagInterstitial final : public AdSdk::Interstitial,
                                             public Listener,
                                             public weave::InObjectStorage {
public:
    TagInterstitial(std::shared_ptr<VastAdNetwork> network, std::string unitId,
                    std::unique_ptr<Interstitial> house)
        : network_(std::move(network)), unitId_(std::move(unitId)), house_(std::move(house)) {
        // The house ad's notification may destroy this object (the adapter replaces it):
        // raising it is the last thing either side does.
        house_->onClosed([this] { closed_.raise(); });
    }
    ~TagInterstitial() override { destroy(); }

    void onClosed(std::function<void()> handler) override { closed_.subscribe(nullptr, std::move(handler)); }
    // Shown once; after that it only waits to be destroyed.
    void load(const Request&) override {
        if (destroyed_ || used_) return;
        waiting_ = true;
        configurationKnown();
    }
    // Until a load has settled where the unit is served, serving_ is Unknown and this is false.
    bool isLoaded() const override {
        if (serving_ == AdPage::Serving::House) return house_->isLoaded();
        return serving_ == AdPage::Serving::Tag && loaded_ && !used_ && !destroyed_;
    }
    void show() override {
        if (serving_ == AdPage::Serving::House) {
            house_->show();
            return;
        }
        // loaded_ is not cleared when the show starts, so isLoaded() can still be true with the ad
        // on screen; showing_ is what stops a second show.
        if (!isLoaded() || showing_) return;
        showing_ = true;
        network_->page_.show(ticket);
    }
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        house_->destroy();
        if (ticket) network_->page_.drop(ticket);
        ticket = 0;
        network_->forget(this);
    }

    // A Loaded counts only before the show. Closed counts only during it, and then sets used_,
    // which turns later loads away. All flags are settled before closed_ is raised, so a handler
    // that asks isLoaded() already gets false.
    void heard(PageEvent event) override {
        switch (event) {
            case PageEvent::Loaded: loaded_ = !showing_ && !used_; break;
            case PageEvent::Failed: loaded_ = false; break;
            case PageEvent::Rewarded: break;
            case PageEvent::Closed:
                if (!showing_) break;
                showing_ = false;
                used_ = true;
                loaded_ = false;
                closed_.raise();  // last: the handler may destroy this object
                break;
        }
    }
    void configurationKnown() override {
        if (!waiting_) return;
        // Kept in a member, unlike the banner's local, because isLoaded() and show() must follow
        // the same source as the load.
        serving_ = network_->page_.serves(unitId_);
        if (serving_ == AdPage::Serving::Unknown) return;
        waiting_ = false;
        if (serving_ == AdPage::Serving::House) {
            house_->load(Request{});
            return;
        }
        if (ticket) return;  // loading or loaded already
        ticket = network_->newTicket();
        network_->page_.load(ticket, AdPage::Kind::Interstitial, unitId_);
    }

private:
    std::shared_ptr<VastAdNetwork> network_;
    std::string unitId_;
    std::unique_ptr<Interstitial> house_;
    weave::Event<> closed_;
    AdPage::Serving serving_ = AdPage::Serving::Unknown;
    bool waiting_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool used_ = false;
    bool destroyed_ = false;
};

// --- the shared rewarded video ----------------------------------------------------------------

class VastAdNetwork::TagVideo final : public AdSdk::RewardedVideo, public Listener {
public:
    // A plain reference, since the network owns this object; a shared pointer back would make a
    // cycle and neither would ever be freed.
    explicit TagVideo(VastAdNetwork& network) : network_(network) {}

    void onClosed(std::function<void()> handler) override { closed_.subscribe(nullptr, std::move(handler)); }
    void onRewarded(std::function<void(const Reward&)> handler) override {
        rewarded_.subscribe(nullptr, std::move(handler));
    }
    void load(const Request& request, const std::string& unitId) override {
        // Stored before the configuration is checked, so that a waiting load resumes with the unit
        // asked for last.
        unitId_ = unitId;
        const AdPage::Serving serving = network_.page_.serves(unitId);
        if (serving == AdPage::Serving::Unknown) {
            waiting_ = true;
            return;
        }
        waiting_ = false;
        serving_ = serving;
        if (serving == AdPage::Serving::House) {
            network_.house_->rewardBasedVideo().load(request, unitId);
            return;
        }
        // Only an idle video starts a load. A repeated request while Loading, Loaded or Showing
        // keeps the current ticket and state.
        if (state_ != State::Idle) return;
        state_ = State::Loading;
        ticket = network_.newTicket();
        network_.page_.load(ticket, AdPage::Kind::Rewarded, unitId);
    }
    bool isLoaded() const override {
        if (serving_ == AdPage::Serving::House) return network_.house_->rewardBasedVideo().isLoaded();
        return serving_ == AdPage::Serving::Tag && state_ == State::Loaded;
    }
    void show() override {
        if (serving_ == AdPage::Serving::House) {
            network_.house_->rewardBasedVideo().show();
            return;
        }
        if (state_ != State::Loaded) return;
        state_ = State::Showing;
        network_.page_.show(ticket);
    }

    // Each answer is accepted only in the states where it makes sense, so a reward outside a show
    // pays nothing. On Closed, finish() must come before the notification: with ticket 5 showing,
    // it drops 5 and returns to Idle, so a load made from the handler passes the Idle check and
    // can take the next ticket. The other way round, that load would be ignored.
    void heard(PageEvent event) override {
        switch (event) {
            case PageEvent::Loaded:
                if (state_ == State::Loading) state_ = State::Loaded;
                break;
            case PageEvent::Failed:
                if (state_ == State::Loading || state_ == State::Loaded) finish();
                break;
            case PageEvent::Rewarded:
                if (state_ == State::Showing) rewarded_.raise(Reward{"video", 1});
                break;
            case PageEvent::Closed:
                if (state_ != State::Showing) break;
                finish();
                closed_.raise();  // last: the adapter asks for the next video from it
                break;
        }
    }
    void configurationKnown() override {
        // load() clears waiting_ itself once the page gives a definite answer. The caller's
        // original request is not kept, so a default one is used here.
        if (waiting_) load(Request{}, unitId_);
    }

    /// Passes the house video's notifications on, for as long as the network lives.
    void relayHouse(const std::weak_ptr<VastAdNetwork>& network) {
        // The handlers hold a weak pointer because the house network keeps them: a strong one
        // would make the house network and this one own each other. They raise the same events as
        // the tag video, so subscribers need not know which source played.
        AdSdk::RewardedVideo& house = network_.house_->rewardBasedVideo();
        house.onClosed([network] {
            if (auto n = network.lock()) n->video_->closed_.raise();
        });
        house.onRewarded([network](const Reward& reward) {
            if (auto n = network.lock()) n->video_->rewarded_.raise(reward);
        });
    }

private:
    enum class State { Idle, Loading, Loaded, Showing };

    // With ticket back at 0, late answers to the dropped load find no owner, because pageEvent()
    // refuses 0.
    void finish() {
        if (ticket) network_.page_.drop(ticket);
        ticket = 0;
        state_ = State::Idle;
    }

    VastAdNetwork& network_;
    weave::Event<> closed_;
    weave::Event<const Reward&> rewarded_;
    std::string unitId_;
    AdPage::Serving serving_ = AdPage::Serving::Unknown;
    State state_ = State::Idle;
    bool waiting_ = false;
    bool relaying_ = false;

    friend class VastAdNetwork;
};

// --- the network ------------------------------------------------------------------------------

VastAdNetwork::VastAdNetwork(std::shared_ptr<AdSdk> house, AdPage& page)
    : house_(std::move(house)), page_(page), video_(std::make_unique<TagVideo>(*this)) {
    listeners_.reserve(4);
}

// Defined here, where TagVideo is a complete type, as the unique_ptr to it needs for deletion.
VastAdNetwork::~VastAdNetwork() = default;

void VastAdNetwork::initialize(const std::string& appId) {
    house_->initialize(appId);
    page_.initialize(appId);
}

std::unique_ptr<AdSdk::Banner> VastAdNetwork::createBanner(const std::string& unitId, Size size,
                                                           Position position) {
    // The house banner is made even if the unit turns out to have a tag, because that choice falls
    // at load. shared_from_this() requires the network to be owned by a shared_ptr already.
    auto banner =
        std::make_unique<TagBanner>(shared_from_this(), unitId, house_->createBanner(unitId, size, position));
    listen(banner.get());
    return banner;
}

std::unique_ptr<AdSdk::Interstitial> VastAdNetwork::createInterstitial(const std::string& unitId) {
    auto interstitial =
        std::make_unique<TagInterstitial>(shared_from_this(), unitId, house_->createInterstitial(unitId));
    listen(interstitial.get());
    return interstitial;
}

AdSdk::RewardedVideo& VastAdNetwork::rewardBasedVideo() {
    // Relaying is set up on first use and not in the constructor, where weak_from_this() would
    // still be empty. The flag keeps the handlers from being registered again on later calls.
    if (!video_->relaying_) {
        video_->relaying_ = true;
        video_->relayHouse(weak_from_this());
    }
    return *video_;
}

// Called on every listener; those with no waiting load return at once.
void VastAdNetwork::configurationKnown() {
    // By index: a load may make its object's successor.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->configurationKnown();
    video_->configurationKnown();
}

void VastAdNetwork::pageEvent(int ticket, PageEvent event) {
    // 0 is the ticket of an object with no load, so without this check an event numbered 0 would
    // reach the first idle one.
    if (ticket <= 0) return;
    if (video_->ticket == ticket) {
        video_->heard(event);
        return;
    }
    for (Listener* listener : listeners_) {
        if (listener->ticket != ticket) continue;
        listener->heard(event);  // may destroy the listener: nothing after it
        return;
    }
}

void VastAdNetwork::listen(Listener* listener) { listeners_.push_back(listener); }

// Compares pointers only and never follows them; one that is not in the list changes nothing.
void VastAdNetwork::forget(Listener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace QuillonGames
