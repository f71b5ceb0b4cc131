/*
 * Carries the page's notice that another tab has the game to the TabHandOver registered in g_tab,
 * which settles the preferences and then stops the backend.
 */
#include "app/web/TabHandOver.h"

#include <emscripten/emscripten.h>

#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebBridge.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
TabHandOver* g_tab = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void weave_tab_moved(int save) {
    if (g_tab) g_tab->handOver(save != 0);
}

TabHandOver::TabHandOver(weave::World& world, weave::WebBackend& backend) : world_(world), backend_(backend) {
    // Set before attaching, so a notice that comes at once finds its object.
    g_tab = this;
    weave_tab_attach();
}

void TabHandOver::handOver(bool save) {
    world_.prefs().handOver(save);
    world_.log().info(save ? "another tab took the game over: saved and stopped"
                           : "another tab holds the game");
    backend_.stop();
}
