#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RowLayout.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/MenuFeatureRow.h"
#include "game/screens/gameplay/menu/MissionBoard.h"
#include "game/screens/gameplay/menu/MissionsPanel.h"
#include "game/screens/kit/BackHandler.h"
#include "game/screens/kit/NumberText.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;
using weave::Vec2;

namespace {
/// The card sits below the coins popup upright and beside it sideways, so a claim's count
/// never covers it.
constexpr Vec2 kCardSize{940, 860};
constexpr Vec2 kPortraitCard{0, -280};
/// Sideways, clear of the banner at the bottom and a little shorter: a notched phone's safe
/// area is under 1030 reference pixels tall there (the canvas scales with the whole screen);
/// a little narrower, so that it keeps a margin from the screen's side and the popup's card.
constexpr Vec2 kLandscapeCard{450, 79};
constexpr Vec2 kLandscapeCardSize{920, 820};
/// The title's and the close button's height over the card's centre.
constexpr float kTitleY = 360, kLandscapeTitleY = 340;
constexpr float kRowStep = 220;
constexpr float kFirstRow = 200;
constexpr weave::Color kRule{1, 1, 1, 0.14f};

void layOutRow(weave::World& world, UIManager& ui, MissionsPanel& panel, weave::Transform& card, int slot) {
    const float y = kFirstRow - kRowStep * static_cast<float>(slot);
    const auto i = static_cast<size_t>(slot);
    const std::string n = decimalString(slot + 1);
    panel.titleTxt[i] = label(world, "missionTxt" + n, card, kCenter, {0, y + 62}, {860, 70}, "", 46);
    panel.titleTxt[i]->align = weave::TextAlign::Left;
    weave::Image* back =
        shape(world, "missionBarBack" + n, card, kCenter, {-150, y - 2}, {560, 40}, kInk, 20);
    back->raycastTarget = false;
    weave::Image* bar =
        shape(world, "missionBar" + n, back->transform(), kCenter, {0, 0}, {548, 28}, kGreen, 14);
    bar->fillMethod = weave::FillMethod::Horizontal;
    bar->raycastTarget = false;
    panel.barImg[i] = bar;
    panel.countTxt[i] = label(world, "missionCount" + n, card, kCenter, {290, y - 2}, {260, 60}, "", 42);
    icon(world, "missionCoin" + n, card, kCenter, {-400, y - 62}, 56, "coin", kGold);
    panel.rewardTxt[i] = label(world, "missionReward" + n, card, kCenter, {-220, y - 62}, {280, 60}, "", 44);
    panel.rewardTxt[i]->align = weave::TextAlign::Left;
    panel.rewardTxt[i]->color = kGold;
    // Each mission's rows stand close together; a rule and a wider gap part it from the next.
    if (slot + 1 < MissionBoard::kActive)
        shape(world, "missionRule" + n, card, kCenter, {0, y - kRowStep / 2}, {860, 3}, kRule)
            ->raycastTarget = false;
    MissionsPanel* p = &panel;
    panel.claimBtn[i] = &button(world, "claimBtn" + n, card, kCenter, {300, y - 40}, {250, kMinButtonSide},
                                {kGreen, "", "Claim", 50, -1},
                                [p, u = &ui, slot] {
                                    u->PlayButtonSound();
                                    p->ClaimBtn(slot);
                                })
                             ->sceneObject();
}
}  // namespace

void layOutMissions(GameplayCanvas& s, weave::Transform& menu) {
    weave::World& world = s.world;
    world.createObject("MissionBoard")->addComponent<MissionBoard>();

    // The component lives on the menu: it works while the menu shows.
    auto* panel = menu.sceneObject().addComponent<MissionsPanel>();
    weave::Button* open =
        button(world, "missionsBtn", menuCorner(world, menu), kCenter, {0, 0}, kFeatureButtonSize,
               {kBlue, "flag", "", 0, -1}, withSound(s.ui, *panel, &MissionsPanel::MissionsBtn));
    weave::Image* badge =
        shape(world, "missionsBadge", open->transform(), kTopRight, {-14, -14}, {64, 64}, kRed, 32);
    badge->raycastTarget = false;
    panel->badge = &badge->sceneObject();
    panel->badgeTxt = label(world, "missionsBadgeTxt", badge->transform(), kCenter, {0, 0}, {64, 64}, "", 42);
    badge->sceneObject().setActive(false);

    // Under the menu, so it goes with it when a run starts.
    weave::SceneObject* root = stretched(world, "missionsUI", menu);
    // The dim backdrop takes the presses meant for the menu behind it.
    weave::SceneObject* dim = stretched(world, "missionsDim", root->transform());
    dim->addComponent<weave::Image>()->color = kDim;
    bleed(*dim);
    weave::SceneObject* cardObj =
        element(world, "missionsCard", root->transform(), kCenter, kPortraitCard, kCardSize);
    inLandscape(*cardObj, kCenter, kLandscapeCard, kLandscapeCardSize);
    weave::Transform& card = cardObj->transform();
    weave::Image* back = shape(world, "missionsCardBack", card, kCenter, {0, 0}, kCardSize,
                               {kCard.r, kCard.g, kCard.b, 1}, 48);
    back->raycastTarget = false;
    inLandscape(back->sceneObject(), kCenter, {0, 0}, kLandscapeCardSize);
    weave::Label* title =
        label(world, "missionsTitle", card, kCenter, {0, kTitleY}, {600, 90}, "MISSIONS", 66);
    title->color = kGold;
    inLandscape(title->sceneObject(), kCenter, {0, kLandscapeTitleY});
    weave::SceneObject& close =
        button(world, "missionsCloseBtn", card, kCenter, {390, kTitleY}, {132, 132},
               {kGrey, "close", "", 0, -1}, withSound(s.ui, *panel, &MissionsPanel::CloseBtn))
            ->sceneObject();
    inLandscape(close, kCenter, {390, kLandscapeTitleY});
    for (int slot = 0; slot < MissionBoard::kActive; ++slot) layOutRow(world, s.ui, *panel, card, slot);
    onBack(*root, [panel] {
        panel->CloseBtn();
        return BackResult::Handled;
    });
    root->setActive(false);
    panel->panel = root;
}
