/*
 * Links the ad network to the page's script in both directions. Requests go out through the
 * WebAdPage overrides, each ad known by its ticket, and answers return through the exported
 * functions, which find the network by way of g_page. Answers are dropped when either is gone.
 */
#include "app/web/WebAdPage.h"

#include <emscripten/emscripten.h>

#include "game/ads/AdmobController.h"
#include "game/ads/VastAdNetwork.h"

using QuillonGames::VastAdNetwork;

extern "C" {
// AdBridge.js
void weave_ads_attach();
void weave_ads_init(const char* appId);
int weave_ads_serves(const char* unitId);
void weave_ads_load(int ticket, int kind, const char* unitId);
void weave_ads_show(int ticket);
void weave_ads_hide(int ticket);
void weave_ads_drop(int ticket);
}

namespace {
WebAdPage* g_page = nullptr;
}  // namespace

// The page's answers, between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void weave_ads_event(int ticket, int event) {
    // The range is checked before the cast, so a number outside PageEvent never reaches the
    // network.
    if (!g_page || event < 0 || event > static_cast<int>(VastAdNetwork::PageEvent::Closed)) return;
    if (VastAdNetwork* network = g_page->network())
        network->pageEvent(ticket, static_cast<VastAdNetwork::PageEvent>(event));
}

extern "C" EMSCRIPTEN_KEEPALIVE void weave_ads_configured() {
    if (!g_page) return;
    if (VastAdNetwork* network = g_page->network()) network->configurationKnown();
}

WebAdPage::WebAdPage() {
    g_page = this;
    QuillonGames::AdmobController* admob = QuillonGames::AdmobController::Instance();
    // Leaving here keeps network_ empty and the page unattached.
    if (!admob || !admob->sdk) return;
    // The new network receives the old sdk before the adapter's pointer is replaced below;
    // network_ is weak, so it doesn't prolong the network's life.
    auto network = std::make_shared<VastAdNetwork>(admob->sdk, *this);
    network_ = network;
    admob->sdk = std::move(network);
    weave_ads_attach();
}

WebAdPage::~WebAdPage() {
    // A newer page may have registered itself since; its registration stays.
    if (g_page == this) g_page = nullptr;
}

void WebAdPage::initialize(const std::string& appId) { weave_ads_init(appId.c_str()); }

QuillonGames::AdPage::Serving WebAdPage::serves(const std::string& unitId) const {
    switch (weave_ads_serves(unitId.c_str())) {
        case 1: return Serving::House;
        case 2: return Serving::Tag;
        default: return Serving::Unknown;
    }
}

void WebAdPage::load(int ticket, Kind kind, const std::string& unitId) {
    weave_ads_load(ticket, static_cast<int>(kind), unitId.c_str());
}
void WebAdPage::show(int ticket) { weave_ads_show(ticket); }
void WebAdPage::hide(int ticket) { weave_ads_hide(ticket); }
void WebAdPage::drop(int ticket) { weave_ads_drop(ticket); }
