#include "app/web/PageControls.h"

#include <emscripten/emscripten.h>

#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebBridge.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/screens/kit/BackHandler.h"

namespace {
PageControls* g_controls = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int weave_back() { return g_controls && g_controls->back() ? 1 : 0; }

PageControls::PageControls(weave::World& world, weave::WebBackend& backend) : world_(world) {
    g_controls = this;
    backend.setVisibilityHandler([this](bool hidden) {
        if (!hidden) return;
        pauseRun(world_);
        // A hidden page may never come back: what the run gathered to write goes now.
        world_.prefs().Save();
        // No frame runs while hidden; the lock goes now (the browser drops it anyway).
        afterFrame();
    });
    weave_back_attach();
}

void PageControls::afterFrame() {
    GameManager* game = GameManager::Instance();
    const bool wanted = game && game->GameState() == GameState::Playing && !world_.time().paused;
    // Only a change crosses to the page: 600 playing frames in a row make one request, and pausing
    // makes the next.
    if (wanted == awake_) return;
    awake_ = wanted;
    weave_wake_lock(wanted);
}

bool PageControls::back() { return pressBack(world_) == BackResult::Leave; }
