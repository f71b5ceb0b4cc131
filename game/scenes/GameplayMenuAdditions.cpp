// The menus' additions: the vibration switch in the settings group and the install button
// on the icon row.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameplayAdditions.h"
#include "game/scenes/GameplayScreensLayout.h"
#include "game/scenes/ScreenKit.h"
#include "game/screens/IconRowFit.h"
#include "game/screens/UIManager.h"

using namespace screenkit;
using weave::Vec2;

namespace {

// The caption is empty, so the button shows its icon alone; the scene object is returned because
// the controller's fields hold objects it can switch on and off.
weave::SceneObject* iconButton(weave::World& world, UIManager& ui, const std::string& name,
                               weave::Transform& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                               const std::string& iconName, weave::Color color,
                               void (UIManager::*handler)()) {
    return &button(world, name, parent, anchor, offset, size, {color, iconName, "", 0, -1},
                   withSound(ui, handler))
                ->sceneObject();
}

}  // namespace

void addVibrationSwitch(weave::World& world, UIManager& ui, weave::Transform& settingsGroup, Vec2 offset,
                        Vec2 size) {
    // One slot for the pair; the controller shows one of them, or neither where nothing
    // can vibrate.
    ui.vibrationOnBtn = iconButton(world, ui, "vibrationOnBtn", settingsGroup, kCenter, offset, size,
                                   "vibrate_on", kBlue, &UIManager::ToggleVibration);
    // Both buttons call the same toggle, so neither handler needs to know which of the two was
    // pressed.
    ui.vibrationOffBtn = iconButton(world, ui, "vibrationOffBtn", settingsGroup, kCenter, offset, size,
                                    "vibrate_off", kGrey, &UIManager::ToggleVibration);
}

void addInstallButton(weave::World& world, UIManager& ui, weave::Transform& menu, const IconRow& row) {
    // front() on an empty list is undefined; with no members, ui.installBtn is left untouched.
    if (row.members.empty()) return;
    // The install button borrows the first member's anchor and position, so its x is measured from
    // the same origin as the row's.
    const weave::RectTransform& first = *row.members.front();
    weave::SceneObject* install =
        iconButton(world, ui, "installBtn", menu, first.anchorMin, first.anchoredPosition, row.size,
                   "install", kGreen, &UIManager::InstallBtn);
    install->setActive(false);
    ui.installBtn = install;

    // The fitter sits on the menu, not on the install button, which starts inactive.
    auto* fit = menu.sceneObject().addComponent<IconRowFit>();
    fit->extra = install->getComponent<weave::RectTransform>();
    for (weave::RectTransform* m : row.members) fit->members.emplace_back(m);
    // Items inside the groups are passed apart from the row's direct members, as their positions
    // are relative to their group.
    for (weave::RectTransform* i : row.groupItems) fit->inner.emplace_back(i);
    fit->slots = row.slots;
    fit->step = row.step;
    // The middle lies half of slots - 1 steps right of the first member: with x = -410, 6 slots
    // and step 164, -410 + 2.5 * 164 = 0.
    fit->centre = first.anchoredPosition.x + 0.5f * static_cast<float>(row.slots - 1) * row.step;
    fit->itemWidth = row.size.x;
}
