#pragma once
// A small headless world for the ad rules: a bare game controller whose state the tests
// drive, an AdManager configured by the test, and the gameplay scene's own adapter with
// the local test network and its overlay. Loads finish on the next frame unless a test
// says otherwise. Everything the network shows or closes is logged as "shown:<kind>",
// "rewarded" and "closed:<kind>".

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdmobController.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/GameplaySteps.h"

class AdRig {
public:
    AdRig() : backend_(makeBackend()), world(backend_->world()) {
        world.log().setEcho(false);
        world.keep<QuillonGames::LocalAdSettings>().loadSeconds = 0;
        game = world.createObject("GameManager")->addComponent<GameManager>();
        ads = world.createObject("AdManager")->addComponent<QuillonGames::AdManager>();
        ads->listRewardedAdType = {QuillonGames::RewardedAdType::ADMOB};
        buildGameplayAds(world);
        admob = QuillonGames::AdmobController::Instance();
        network = std::static_pointer_cast<QuillonGames::LocalAdNetwork>(admob->sdk);
        using QuillonGames::LocalAdNetwork;
        LocalAdNetwork::AdShown.subscribe(
            this, [this](std::string_view k) { log.push_back("shown:" + std::string(k)); });
        LocalAdNetwork::AdRewarded.subscribe(this, [this] { log.push_back("rewarded"); });
        LocalAdNetwork::AdClosed.subscribe(
            this, [this](std::string_view k) { log.push_back("closed:" + std::string(k)); });
    }
    ~AdRig() {
        using QuillonGames::LocalAdNetwork;
        LocalAdNetwork::AdShown.unsubscribe(this);
        LocalAdNetwork::AdRewarded.unsubscribe(this);
        LocalAdNetwork::AdClosed.unsubscribe(this);
    }

    void step(int frames = 1) { backend_->steps(frames); }
    weave::HeadlessBackend& backend() { return *backend_; }
    void run(double seconds) { backend_->run(seconds); }

    /// Moves the controller into `s` the way the game does.
    void enter(GameState s) {
        switch (s) {
            case GameState::Playing: game->PlayingGame(); break;
            case GameState::Revive: game->Revive(); break;
            case GameState::GameOver: game->GameOver(); break;
            case GameState::Prepare: FAIL() << "Prepare is entered only by run setup";
        }
    }
    bool logged(const std::string& entry) const { return std::count(log.begin(), log.end(), entry) > 0; }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    /// Presses the ad's close button as a player would.
    bool pressClose() { return weave::Button::clickByName(world, "adCloseBtn"); }

    /// Shows a rewarded video through the rules, watched to its end or closed after a second.
    void watchVideo(bool toTheEnd) {
        log.clear();
        ASSERT_TRUE(ads->IsRewardedVideoAdReady());
        ads->ShowRewardedVideoAd();
        run(0.3);
        ASSERT_TRUE(logged("shown:rewarded"));
        run(toTheEnd ? QuillonGames::LocalAdNetwork::kRewardedVideoSeconds + 0.1 : 1.0);
        ASSERT_EQ(logged("rewarded"), toTheEnd);
        ASSERT_TRUE(pressClose());
    }

private:
    static std::unique_ptr<weave::HeadlessBackend> makeBackend() {
        return std::make_unique<weave::HeadlessBackend>(60.0f);
    }
    std::unique_ptr<weave::HeadlessBackend> backend_;

public:
    weave::World& world;
    GameManager* game = nullptr;
    QuillonGames::AdManager* ads = nullptr;
    QuillonGames::AdmobController* admob = nullptr;
    std::shared_ptr<QuillonGames::LocalAdNetwork> network;
    std::vector<std::string> log;
};
