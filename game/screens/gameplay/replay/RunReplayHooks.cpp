#include "game/screens/gameplay/replay/RunReplayHooks.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdManager.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/ads/LocalAdOverlay.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/screens/gameplay/pause/Pause.h"

using QuillonGames::AdManager;
using QuillonGames::CoinManager;
using QuillonGames::LocalAdNetwork;
using QuillonGames::LocalAdOverlay;

namespace replay {

weave::ClassWideEvent<> Ended;

namespace {

LocalAdNetwork* network(weave::World& world) {
    auto overlays = world.enabled<LocalAdOverlay>();
    return overlays.empty() ? nullptr : overlays[0]->network.get();
}

/// The game's own values in the order extras keep them: whether play starts at once, the
/// interstitial counts and the video kind, then the network's loads.
void keep(weave::World& world, std::vector<double>& out) {
    out.clear();
    out.push_back(GameManager::isRestart ? 1 : 0);
    AdManager* ads = AdManager::Instance();
    out.push_back(ads ? static_cast<double>(ads->listShowAdCount.size()) : 0);
    if (ads) {
        for (int n : ads->listShowAdCount) out.push_back(n);
        out.push_back(static_cast<double>(ads->readyAdType));
    }
    if (LocalAdNetwork* net = network(world)) net->snapshot(out);
}

void takeUp(weave::World& world, const std::vector<double>& in) {
    size_t at = 0;
    auto next = [&](double fallback) { return at < in.size() ? in[at++] : fallback; };
    GameManager::isRestart = next(0) != 0;
    const auto counts = static_cast<size_t>(next(0));
    AdManager* ads = AdManager::Instance();
    if (counts > 0 || ads) {
        for (size_t i = 0; i < counts; ++i) {
            const double n = next(0);
            if (ads && i < ads->listShowAdCount.size()) ads->listShowAdCount[i] = static_cast<int>(n);
        }
        const double kind = next(0);
        if (ads) ads->readyAdType = static_cast<QuillonGames::RewardedAdType>(static_cast<int>(kind));
    }
    if (LocalAdNetwork* net = network(world); net && at < in.size())
        net->restore(in.data() + at, in.size() - at);
}

/// The live values while a replay plays, to put back when it ends.
weave::ClassWide<std::vector<double>> g_live;
weave::ClassWide<bool> g_keptLive{false};

}  // namespace

bool playing(weave::World& world) { return world.replay().playing(); }

void install(weave::World& world) {
    weave::World* w = &world;
    weave::RunReplay& r = world.replay();
    r.setRecording(true);
    r.onRecordingBegin = [w](weave::RunRecording& rec) { keep(*w, rec.extras); };
    r.onPlayBegin = [w](const weave::RunRecording& rec) {
        keep(*w, g_live.get());
        g_keptLive = true;
        takeUp(*w, rec.extras);
        // The balance the run began with, from the recorded store.
        if (CoinManager* coins = CoinManager::Instance()) coins->Reset();
    };
    r.onPlayEnd = [w] {
        if (g_keptLive) takeUp(*w, g_live.get());
        g_keptLive = false;
        if (CoinManager* coins = CoinManager::Instance()) coins->Reset();
        Ended.raise();
    };
    r.setPaused = [w](bool) { togglePause(*w); };
    r.press = [](weave::World& world, const std::string& button) {
        weave::Button::clickByName(world, button);
    };
    r.allowPress = [](const std::string& button) {
        // The run's own buttons once it plays; before it, only Play.
        GameManager* game = GameManager::Instance();
        if (!game) return false;
        switch (game->GameState()) {
            case GameState::Playing:
            case GameState::Revive: return true;
            case GameState::Prepare: return button == "playBtn";
            case GameState::GameOver: return false;
        }
        return false;
    };
    GameManager::GameStateChanged.subscribe(w, [w](GameState state) {
        weave::RunReplay& replay = w->replay();
        if (state == GameState::GameOver) replay.endRecording();
        // Before the run begins a replay has nothing to show: it runs on without drawing.
        if (replay.playing()) replay.skipping = state == GameState::Prepare;
    });
}

}  // namespace replay
