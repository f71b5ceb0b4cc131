// The title menu and game-over screen of the gameplay scene: one panel, whose buttons the
// screen controller shows and hides by screen, and the icon row with the services group
// (share, Facebook, rate) that a gear swaps for the settings group (sound, music).

#include "game/screens/gameplay/menu/MenuLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/InstallButton.h"
#include "game/screens/gameplay/menu/MenuBalance.h"
#include "game/screens/gameplay/menu/MissionsPanel.h"
#include "game/screens/gameplay/menu/PrivacyButton.h"
#include "game/screens/gameplay/menu/RecordsButton.h"
#include "game/screens/gameplay/menu/RunNearMisses.h"
#include "game/screens/gameplay/menu/RunSummary.h"
#include "game/screens/gameplay/menu/SaveNotice.h"
#include "game/screens/gameplay/menu/VibrationSwitch.h"
#include "game/screens/gameplay/replay/ReplayControls.h"
#include "game/screens/kit/BackHandler.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;
using menu::kIconSize;
using menu::kIconStep;
using menu::kLeftColumn;
using menu::kRightColumn;
using weave::Vec2;

namespace {

/// Seconds the Restart button waits before the scene reloads (its sound plays out).
constexpr float kRestartDelay = 0.3f;
/// Upright, the row stands over the car waiting at the start: the camera keeps the car in the
/// lowest fifth of every upright screen, so the row's place is a share of the height too.
constexpr Vec2 kUprightIconRowAnchor{0.5f, 0.255f};

/// A group of icon buttons that pops in and out by scale.
weave::Animator* buttonGroup(weave::World& world, const std::string& name, weave::Transform& parent,
                             const std::string& showState, const std::string& hideState, bool shown) {
    weave::SceneObject* group =
        element(world, name, parent, kCenter, {kIconStep, 0}, {kIconStep * 4, kIconSize.y});
    group->transform().setLocalScale(shown ? weave::Vec3::one() : weave::Vec3{0, 0, 1});
    auto* anim = group->addComponent<weave::Animator>();
    anim->addState(showState, weave::AnimatorState(0.28f, weave::Ease::OutBack).scale({0, 0}, {1, 1}));
    anim->addState(hideState, weave::AnimatorState(0.18f, weave::Ease::InQuad).scale({1, 1}, {0, 0}));
    return anim;
}

weave::SceneObject* iconButton(weave::World& world, const std::string& name, weave::Transform& parent,
                               Vec2 anchor, Vec2 offset, const std::string& iconName, weave::Color color,
                               std::function<void()> onClick) {
    return &button(world, name, parent, anchor, offset, kIconSize, {color, iconName, "", 0, -1},
                   std::move(onClick))
                ->sceneObject();
}

void layOutTitles(weave::World& world, UIManager& ui, weave::Transform& t) {
    weave::Label* title = label(world, "gameNameTxt", t, kTop, {0, -430}, {1040, 240}, "WEAVE", 210);
    title->color = kGold;
    inLandscape(title->sceneObject(), kTop, {kLeftColumn, -200}, {900, 240});
    ui.gameNameTxt = title;
    // The last line of the run's result (RunSummaryLayout.cpp), at its rhythm.
    ui.bestScoreTxt = label(world, "bestScoreTxt", t, kTop, {0, -682}, {960, 100}, "BEST: 00:00:00", 66);
    inLandscape(ui.bestScoreTxt->sceneObject(), kTop, {kLeftColumn, -512}, {800, 100});
}

void layOutActions(weave::World& world, UIManager& ui, weave::Transform& t) {
    ui.playBtn = &button(world, "playBtn", t, kCenter, {0, 40}, {360, 360}, {kGreen, "play", "", 0, -1},
                         withSound(ui, &UIManager::PlayBtn))
                      ->sceneObject();
    inLandscape(*ui.playBtn, kCenter, {kRightColumn, menu::kLandscapeActionY});
    UIManager* u = &ui;
    ui.restartBtn =
        &button(world, "restartBtn", t, kCenter, {0, 40}, {360, 360}, {kGreen, "restart", "", 0, -1}, [u] {
             u->PlayButtonSound();
             u->RestartBtn(kRestartDelay);
         })->sceneObject();
    inLandscape(*ui.restartBtn, kCenter, {kRightColumn, menu::kLandscapeActionY});

    // The gift and the free coins share a row that closes up round the gift when no video
    // is ready.
    weave::SceneObject* row = element(world, "rewardBtns", t, kCenter, {0, -270}, {780, 140});
    row->addComponent<weave::RowLayout>()->spacing = 40;
    inLandscape(*row, kCenter, {kRightColumn, -200});
    weave::Transform& r = row->transform();
    weave::Button* gift = button(world, "dailyRewardBtn", r, kCenter, {0, 0}, {370, 140},
                                 {kGold, "gift", "Gift", 48, -1}, withSound(ui, &UIManager::DailyRewardBtn));
    weave::SceneObject& caption = gift->transform().find("dailyRewardBtnCaption")->sceneObject();
    caption.setName("dailyRewardText");
    ui.dailyRewardBtn = gift;
    ui.dailyRewardText = caption.getComponent<weave::Label>();
    ui.freeCoinsBtn = &button(world, "freeCoinsBtn", r, kCenter, {0, 0}, {370, 140},
                              {kBlue, "video", "Free", 48, -1}, withSound(ui, &UIManager::FreeCoinsBtn))
                           ->sceneObject();
}

/// Returns the settings group's back button.
weave::SceneObject* layOutIconRow(GameplayCanvas& screens, weave::Transform& panel) {
    weave::World& world = screens.world;
    UIManager& ui = screens.ui;
    // Six slots: character and upgrade, then four shared by the two groups.
    weave::SceneObject* rowObj =
        element(world, "iconRow", panel, kUprightIconRowAnchor, {0, 0}, {kIconStep * 6, kIconSize.y});
    // Sideways its items take places of their own about this point (IconRowPlacesLayout.cpp).
    inLandscape(*rowObj, kCenter, {0, menu::kLandscapeIconRowY});
    weave::Transform& t = rowObj->transform();
    weave::SceneObject* character = iconButton(world, "characterBtn", t, kCenter, {-2.5f * kIconStep, 0},
                                               "character", kBlue, withSound(ui, &UIManager::CharacterBtn));
    weave::SceneObject* upgrade = iconButton(world, "upgradeBtn", t, kCenter, {-1.5f * kIconStep, 0},
                                             "upgrade", kBlue, withSound(ui, &UIManager::UpgradeBtn));

    ui.servicesBtns_Show = "ServicesShow";
    ui.servicesBtns_Hide = "ServicesHide";
    ui.settingBtns_Show = "SettingsShow";
    ui.settingBtns_Hide = "SettingsHide";
    weave::Animator* services =
        buttonGroup(world, "servicesBtns", t, ui.servicesBtns_Show, ui.servicesBtns_Hide, true);
    weave::Transform& s = services->transform();
    iconButton(world, "shareBtn", s, kCenter, {-1.5f * kIconStep, 0}, "share", kBlue,
               withSound(ui, &UIManager::NativeShareBtn));
    iconButton(world, "facebookBtn", s, kCenter, {-0.5f * kIconStep, 0}, "facebook", kBlue,
               withSound(ui, &UIManager::FacebookShareBtn));
    iconButton(world, "rateBtn", s, kCenter, {0.5f * kIconStep, 0}, "rate", kBlue,
               withSound(ui, &UIManager::RateAppBtn));
    iconButton(world, "settingBtn", s, kCenter, {1.5f * kIconStep, 0}, "settings", kGrey,
               withSound(ui, &UIManager::SettingBtn));

    weave::Animator* settings =
        buttonGroup(world, "settingBtns", t, ui.settingBtns_Show, ui.settingBtns_Hide, false);
    weave::Transform& g = settings->transform();
    weave::SceneObject* back = iconButton(world, "backBtn", g, kCenter, {-1.5f * kIconStep, 0}, "back", kGrey,
                                          withSound(ui, &UIManager::BackBtn));
    // Each pair shares one slot; the controller shows exactly one of them every frame.
    ui.soundOnBtn = iconButton(world, "soundOnBtn", g, kCenter, {-0.5f * kIconStep, 0}, "sound_on", kBlue,
                               withSound(ui, &UIManager::ToggleSound));
    ui.soundOffBtn = iconButton(world, "soundOffBtn", g, kCenter, {-0.5f * kIconStep, 0}, "sound_off", kGrey,
                                withSound(ui, &UIManager::ToggleSound));
    ui.musicOnBtn = iconButton(world, "musicOnBtn", g, kCenter, {0.5f * kIconStep, 0}, "music_on", kBlue,
                               withSound(ui, &UIManager::ToggleMusic));
    ui.musicOffBtn = iconButton(world, "musicOffBtn", g, kCenter, {0.5f * kIconStep, 0}, "music_off", kGrey,
                                withSound(ui, &UIManager::ToggleMusic));
    layOutVibrationSwitch(screens, g, {1.5f * kIconStep, 0});
    // Under the row's right end (above it the game-over screen has its gift and free coins),
    // in the group, so that it comes and goes with it.
    layOutPrivacyButton(screens, g, {1.0f * kIconStep, -(kIconSize.y + 20)});

    menu::IconRow row;
    auto rect = [](weave::SceneObject* o) { return o->getComponent<weave::RectTransform>(); };
    row.members = {rect(character), rect(upgrade), rect(&services->sceneObject()),
                   rect(&settings->sceneObject())};
    for (weave::Transform* group : {&s, &g})
        for (int i = 0; i < group->childCount(); ++i)
            row.groupItems.push_back(rect(&group->child(i)->sceneObject()));
    row.slots = 6;
    row.step = kIconStep;
    row.size = kIconSize;
    layOutInstallButton(screens, t, row);

    layOutIconRowPlaces(row);

    ui.servicesAnim = services;
    ui.settingAnim = settings;
    return back;
}

}  // namespace

void layOutGameOverMenu(GameplayCanvas& s) {
    UIManager& ui = s.ui;
    weave::SceneObject* menu = stretched(s.world, "gameOverUI", s.canvas);
    layOutTitles(s.world, ui, menu->transform());
    layOutRunSummary(s, menu->transform());
    layOutRunNearMisses(s, menu->transform());
    layOutActions(s.world, ui, menu->transform());
    weave::SceneObject* settingsBack = layOutIconRow(s, menu->transform());
    layOutSaveNotice(s, menu->transform());
    layOutMenuBalance(s, menu->transform());
    layOutMissions(s, menu->transform());
    layOutRecordsButton(s, menu->transform());
    layOutReplay(s, menu->transform());
    ui.gameOverUI = menu;
    // Back closes an open settings group, as a tap on its back button would, and otherwise
    // leaves the game.
    UIManager* u = &ui;
    onBack(*menu, [u, settingsBack] {
        const bool settingsOpen = u->settingAnim && u->settingAnim->currentState() == u->settingBtns_Show;
        return settingsOpen && clickForBack(*settingsBack) ? BackResult::Handled : BackResult::Leave;
    });
}
