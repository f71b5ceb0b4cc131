#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/MenuLayout.h"
#include "game/screens/gameplay/menu/RunSummary.h"

using namespace screenkit;
using menu::kLeftColumn;

void layOutRunSummary(GameplayCanvas& s, weave::Transform& t) {
    weave::World& world = s.world;
    auto* run = s.canvas.sceneObject().addComponent<RunSummary>();
    weave::SceneObject* result = stretched(world, "runResultUI", t);
    weave::Transform& r = result->transform();
    weave::Label* mark = label(world, "newBestMark", r, kTop, {0, -250}, {700, 90}, "NEW BEST!", 70);
    mark->color = kGold;
    inLandscape(mark->sceneObject(), kTop, {kLeftColumn, -85});
    run->runTimeTxt = label(world, "runTimeTxt", r, kTop, {0, -390}, {900, 170}, "00:00:00", 150);
    // Sideways the result's boxes are 800 wide, within the coins popup's card over them.
    inLandscape(run->runTimeTxt->sceneObject(), kTop, {kLeftColumn, -220}, {800, 170});

    // Under the time the coins, the near misses (RunNearMisses) and the best score stand 40
    // reference pixels apart, letters to letters (the coin's icon to the next line's letters).
    weave::SceneObject* coins = element(world, "runCoins", r, kTop, {0, -515}, {600, 90});
    inLandscape(*coins, kTop, {kLeftColumn, -345});
    run->runCoinsIcon = icon(world, "runCoinsIcon", coins->transform(), kCenter, {-50, 0}, 76, "coin", kGold);
    run->runCoinsTxt =
        label(world, "runCoinsTxt", coins->transform(), kCenter, {145, 0}, {300, 90}, "+0", 66);
    run->runCoinsTxt->align = weave::TextAlign::Left;

    run->newBestMark = &mark->sceneObject();
    run->runResultUI = result;
}
