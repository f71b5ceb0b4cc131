/*
 * Copies the game's state out to a plain object on the browser's window. publish() pushes values
 * through writeState after a frame, while buttonRect is pulled: the page's function calls
 * weave_button_rect, which reaches the one PageState through g_state. Both sides extend the same
 * object, so whichever runs first creates it and neither wipes the other's fields.
 */
#include "app/web/PageState.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/backends/web/WebBackend.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/vehicles/PlayerController.h"

namespace {

PageState* g_state = nullptr;

// The page asks through the exported function below; stack memory carries the name and the
// answer, so nothing is left allocated.
EM_JS(void, installButtonProbe, (), {
    var probe = window["weave"] || (window["weave"] = {});
    probe["buttonRect"] = function(name) {
        // The finally block restores this mark on the null return as well as on success, so
        // repeated calls don't eat up the stack.
        var top = stackSave();
        try {
            // Sixteen bytes hold the four 4-byte floats that buttonRect writes.
            var out = stackAlloc(16);
            if (!_weave_button_rect(allocateUTF8OnStack(String(name)), out)) return null;
            // HEAPF32 is indexed by float, not by byte: address 64 is index 16.
            var f = out >> 2;
            return {
                "x" : HEAPF32[f],
                "y" : HEAPF32[f + 1],
                "width" : HEAPF32[f + 2],
                "height" : HEAPF32[f + 3]
            };
        } finally {
            stackRestore(top);
        }
    };
});

// The strings arrive as pointers and are copied by UTF8ToString during the call, so the caller's
// buffers need to last no longer than that.
EM_JS(void, writeState,
      (double frames, double drawn, double sceneRatio, int sceneSamples, double time, const char* scene,
       const char* state, int score, int best, int coins, double yaw, double x, int held, double pointerX,
       double pointerY, int paused),
      {
          var probe = window["weave"] || (window["weave"] = {});
          probe["frames"] = frames;
          probe["drawn"] = drawn;
          probe["sceneRatio"] = sceneRatio;
          probe["sceneSamples"] = sceneSamples;
          probe["time"] = time;
          probe["scene"] = UTF8ToString(scene);
          probe["state"] = UTF8ToString(state);
          probe["score"] = score;
          probe["best"] = best;
          probe["coins"] = coins;
          probe["yaw"] = yaw;
          probe["x"] = x;
          probe["held"] = !!held;
          probe["pointerX"] = pointerX;
          probe["pointerY"] = pointerY;
          probe["paused"] = !!paused;
      });

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int weave_button_rect(const char* name, float* out) {
    return g_state && g_state->buttonRect(name, out) ? 1 : 0;
}

PageState::PageState(weave::World& world, weave::WebBackend& backend) : world_(world), backend_(backend) {
    g_state = this;
    installButtonProbe();
}

// The managers and the player may be missing, between scenes for instance; their values then go
// out as 0 or an empty string.
void PageState::publish() {
    GameManager* game = GameManager::Instance();
    PlayerController* player = PlayerController::Instance();
    auto* scores = QuillonGames::ScoreManager::Instance();
    auto* coins = QuillonGames::CoinManager::Instance();
    double yaw = 0, x = 0;
    if (player) {
        yaw = player->transform().eulerAngles().y;
        // Headings above 180 become negative: 350 turns into -10, while 180 stays.
        if (yaw > 180) yaw -= 360;
        x = player->transform().position().x;
    }
    const weave::Input& input = world_.input();
    // At least 1, so the pointer division below holds while the framebuffer has no size.
    const double w = std::max(1, backend_.framebufferWidth()), h = std::max(1, backend_.framebufferHeight());
    writeState(static_cast<double>(world_.time().frameCount), static_cast<double>(backend_.framesDrawn()),
               backend_.sceneRatio(), backend_.sceneSamples(), world_.time().time,
               world_.activeSceneName().c_str(), game ? toString(game->GameState()) : "",
               scores ? scores->Score() : 0, scores ? scores->BestScore() : 0, coins ? coins->Coins() : 0,
               yaw, x, input.pointerHeld() ? 1 : 0, input.pointerPosition().x / w,
               input.pointerPosition().y / h, world_.time().paused ? 1 : 0);
}

bool PageState::buttonRect(const char* name, float out[4]) const {
    weave::SceneObject* found = nullptr;
    world_.forEachObject([&](weave::SceneObject& o) {
        // The walk has no early exit, so once a match is found the remaining objects are skipped
        // here. A hidden button of the same name doesn't end the search.
        if (found || o.name() != name) return;
        auto* button = o.getComponent<weave::Button>();
        if (button && button->visible() && o.getComponent<weave::RectTransform>()) found = &o;
    });
    if (!found) return false;
    weave::Rect r = found->getComponent<weave::RectTransform>()->screenRect();
    const int fbW = backend_.framebufferWidth(), fbH = backend_.framebufferHeight();
    if (fbW <= 0 || fbH <= 0) return false;
    const double sx = backend_.cssWidth() / fbW, sy = backend_.cssHeight() / fbH;
    out[0] = static_cast<float>(r.x * sx);
    // Screen rectangles count y from the bottom and CSS from the top, so the rectangle's top edge
    // gives the offset: with fbH 1600 and a top edge at 300, that is 1300 framebuffer pixels, or
    // 650 CSS pixels at an sy of 0.5.
    out[1] = static_cast<float>((fbH - r.max().y) * sy);
    out[2] = static_cast<float>(r.width * sx);
    out[3] = static_cast<float>(r.height * sy);
    return true;
}
