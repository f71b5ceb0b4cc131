/*
 * Writes the near-miss line from RunTally each time gameOverScreenShown is raised. The layout
 * function adds the component to the canvas root and links its label; the subscription is held
 * only while the component is enabled.
 */
#include "game/screens/gameplay/menu/RunNearMisses.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/hud/RunTally.h"
#include "game/screens/gameplay/menu/MenuLayout.h"
#include "game/screens/kit/NumberText.h"
#include "game/screens/kit/ScreenKit.h"

namespace {
// The digits pass through a buffer on the stack, so `s` allocates only if it outgrows its room.
void appendNumber(std::string& s, int n) {
    NumberTextBuffer digits;
    s.append(decimalText(n, digits));
}
}  // namespace

void RunNearMisses::Start() {
    // A game over allocates nothing: the texts take their room here.
    text_.reserve(64);
    if (nearMissTxt) nearMissTxt->text.reserve(64);
}

void RunNearMisses::OnEnable() {
    gameOverScreenShown.subscribe(this, [this] { show(); });
}

void RunNearMisses::OnDisable() { gameOverScreenShown.unsubscribe(this); }

// With 5 near misses and a best streak of 3 the line reads "NEAR MISSES 5   BEST STREAK ×3"; with
// a streak of 1 it ends after the 5.
void RunNearMisses::show() {
    RunTally* tally = RunTally::Instance();
    if (!nearMissTxt || !tally) return;
    text_.assign("NEAR MISSES ");
    appendNumber(text_, tally->nearMisses());
    // A streak is two or more in a row.
    if (tally->bestStreak() > 1) {
        text_.append("   BEST STREAK \xC3\x97");
        appendNumber(text_, tally->bestStreak());
    }
    // Copied, not moved: a move could give away the room text_ reserved.
    nearMissTxt->text.assign(text_);
}

void layOutRunNearMisses(GameplayCanvas& s, weave::Transform& menu) {
    using namespace screenkit;
    weave::Transform* result = menu.find("runResultUI");
    if (!result) return;
    auto* component = s.canvas.sceneObject().addComponent<RunNearMisses>();
    weave::Label* line = label(s.world, "runNearMissTxt", *result, kTop, {0, -607}, {1000, 60}, "", 44);
    line->color = {0.8f, 0.85f, 0.95f, 1};
    inLandscape(line->sceneObject(), kTop, {menu::kLeftColumn, -437}, {800, 60});
    component->nearMissTxt = line;
}
