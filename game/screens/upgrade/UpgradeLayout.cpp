// The upgrade screen: two cards (Health, Healing), each with its level, and a buy key whose
// face (the cover) dips on a purchase; the coin balance at the top and a back arrow.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Art.h"
#include "game/scenes/GameplaySteps.h"
#include "game/scenes/Scenes.h"
#include "game/screens/kit/BackHandler.h"
#include "game/screens/kit/ScreenKit.h"
#include "game/screens/upgrade/UpgradeController.h"

using namespace screenkit;
using weave::Vec2;

namespace {

constexpr Vec2 kKeySize{560, 190};
/// The key's face is shorter than the key by the press depth, so a pressed face (anchored
/// y of -40) sits on the key's bottom edge.
constexpr float kPressDepth = 40;

struct PurchaseCard {
    weave::Label* levelTxt;
    weave::Label* nextTxt;
    weave::Label* priceTxt;
    weave::Button* button;
    weave::Image* buttonImg;
    weave::RectTransform* coverTrans;
    weave::Image* coverImg;
};

PurchaseCard card(weave::World& world, weave::Transform& parent, const std::string& prefix,
                  const std::string& title, Vec2 at, Vec2 atInLandscape, weave::Color accent,
                  const std::string& buttonName, std::function<void()> onBuy) {
    weave::Image* cardImg = shape(world, prefix + "Card", parent, kCenter, at, {920, 600}, kCard, 48);
    // Sideways a little narrower, so the two keep a margin from the screen's sides.
    inLandscape(cardImg->sceneObject(), kCenter, atInLandscape, {880, 600});
    weave::Transform& c = cardImg->transform();
    icon(world, prefix + "Icon", c, kCenter, {-330, 200}, 96, "health", accent);
    label(world, prefix + "Title", c, kCenter, {0, 200}, {520, 110}, title, 76);

    PurchaseCard out{};
    out.levelTxt = label(world, prefix + "LevelTxt", c, kCenter, {0, 95}, {760, 80}, "LEVEL : 1", 56);
    out.nextTxt = label(world, prefix + "NextTxt", c, kCenter, {0, 12}, {840, 66}, "", 46);
    out.nextTxt->color = {0.75f, 0.8f, 0.9f, 1};

    out.buttonImg = shape(world, buttonName, c, kCenter, {0, -140}, kKeySize, accent, 36);
    weave::Transform& key = out.buttonImg->transform();
    weave::Image* shade = shape(world, prefix + "KeyShade", key, kBottom, {0, kPressDepth * 0.5f},
                                {kKeySize.x, kPressDepth}, {0, 0, 0, 0.35f}, 20);
    shade->raycastTarget = false;
    out.coverImg = shape(world, prefix + "CoverImg", key, kTop, {0, 0},
                         {kKeySize.x, kKeySize.y - kPressDepth}, accent, 36);
    out.coverTrans = out.coverImg->sceneObject().getComponent<weave::RectTransform>();
    out.coverTrans->pivot = {0.5f, 1};
    weave::Transform& face = out.coverImg->transform();
    // The coin and a price of three or four digits stand centred on the key together.
    icon(world, prefix + "PriceIcon", face, kCenter, {-95, 0}, 84, "coin", kGold);
    out.priceTxt = label(world, prefix + "PriceTxt", face, kCenter, {135, 0}, {340, 110}, "100", 64);
    out.priceTxt->align = weave::TextAlign::Left;

    out.button = out.buttonImg->sceneObject().addComponent<weave::Button>();
    out.button->addOnClick(std::move(onBuy));
    return out;
}

void layOutHeader(weave::World& world, UpgradeController& upgrade, weave::Transform& t) {
    UpgradeController* u = &upgrade;
    weave::SceneObject* back = &button(world, "backBtn", t, kTopLeft, {100, -100}, {132, 132},
                                       {kGrey, "arrow_left", "", 0, -1}, [u] { u->BackBtn(); })
                                    ->sceneObject();
    // Back goes back through the screen's own button.
    onBack(t.sceneObject(), [back] {
        clickForBack(*back);
        return BackResult::Handled;
    });
    inLandscape(label(world, "upgradeTitle", t, kTop, {0, -270}, {900, 140}, "UPGRADE", 110)->sceneObject(),
                kTop, {0, -120});
    // Room for an eight-digit balance.
    icon(world, "totalCoinsIcon", t, kTopRight, {-360, -100}, 72, "coin", kGold);
    upgrade.totalCoinsTxt = label(world, "totalCoinsTxt", t, kTopRight, {-160, -100}, {300, 80}, "0", 58);
    upgrade.totalCoinsTxt->align = weave::TextAlign::Left;
}

}  // namespace

void buildUpgradeScene(weave::World& world) {
    // The services normally come from the gameplay scene and survive; a scene opened first
    // brings its own (copies made when they already exist remove themselves).
    buildGameplayServices(world);
    addSceneLook(world);
    weave::SceneObject* cameraObj = world.createObject("MainCamera");
    cameraObj->setTag("MainCamera");
    cameraObj->addComponent<weave::Camera>()->backgroundColor = art::skyHorizonColor();

    weave::Canvas* canvas = screenkit::canvas(world, "UpgradeController");
    weave::Transform& t = canvas->transform();
    auto* background = stretched(world, "upgradeBackground", t)->addComponent<weave::Image>();
    background->color = {0.07f, 0.09f, 0.14f, 1};
    background->raycastTarget = false;
    bleed(background->sceneObject());
    world.createObject("EventSystem")->addComponent<weave::EventSystem>();

    auto* upgrade = canvas->sceneObject().addComponent<UpgradeController>();
    upgrade->healthNormalColor = kBlue;
    upgrade->healthDisableColor = kGrey;
    upgrade->turningSpeedNormalColor = kGreen;
    upgrade->turningSpeedDisableColor = kGrey;
    layOutHeader(world, *upgrade, t);

    UpgradeController* u = upgrade;
    // Stacked on a portrait screen, side by side on a landscape one.
    PurchaseCard health = card(world, t, "health", "HEALTH", {0, 330}, {-470, -30}, kBlue, "upgradeHealthBtn",
                               [u] { u->UpgradeHealthBtn(); });
    PurchaseCard healing = card(world, t, "healing", "HEALING", {0, -360}, {470, -30}, kGreen,
                                "upgradeHealingBtn", [u] { u->UpgradeTurningSpeedBtn(); });
    upgrade->healthNextTxt = health.nextTxt;
    upgrade->healingNextTxt = healing.nextTxt;
    upgrade->healthLevelTxt = health.levelTxt;
    upgrade->healingLevelTxt = healing.levelTxt;
    upgrade->healthPriceTxt = health.priceTxt;
    upgrade->healingPriceTxt = healing.priceTxt;
    upgrade->upgradeHealthBtn = health.button;
    upgrade->upgradeHealingBtn = healing.button;
    upgrade->upgradeHealthButtonImg = health.buttonImg;
    upgrade->upgradeHealingButtonImg = healing.buttonImg;
    upgrade->healthCoverTrans = health.coverTrans;
    upgrade->healingCoverTrans = healing.coverTrans;
    upgrade->healthCoverImg = health.coverImg;
    upgrade->healingCoverImg = healing.coverImg;
}
