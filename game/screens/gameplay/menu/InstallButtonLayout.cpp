/*
 * Adds the install button to the icon row and wires the two components that run it: InstallButton
 * on the canvas root shows and hides it, and IconRowFit on the row's parent makes room for it. The
 * row's members and group items must be in place already, as their rectangles are handed over
 * here.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/IconRowFit.h"
#include "game/screens/gameplay/menu/InstallButton.h"
#include "game/screens/gameplay/menu/MenuLayout.h"

using namespace screenkit;

void layOutInstallButton(GameplayCanvas& s, weave::Transform& rowParent, const menu::IconRow& row) {
    if (row.members.empty()) return;
    const weave::RectTransform& first = *row.members.front();
    // Refreshed ahead of the row's fit, which follows whether the button shows.
    auto* control = s.canvas.sceneObject().addComponent<InstallButton>();
    // Starts on the first member's spot; IconRowFit::apply moves it to its own slot when it shows.
    weave::SceneObject* install =
        &button(s.world, "installBtn", rowParent, first.anchorMin, first.anchoredPosition, row.size,
                {kGreen, "install", "", 0, -1}, withSound(s.ui, *control, &InstallButton::InstallBtn))
             ->sceneObject();
    install->setActive(false);
    control->installBtn = install;

    auto* fit = rowParent.sceneObject().addComponent<IconRowFit>();
    fit->extra = install->getComponent<weave::RectTransform>();
    for (weave::RectTransform* m : row.members) fit->members.emplace_back(m);
    for (weave::RectTransform* i : row.groupItems) fit->inner.emplace_back(i);
    fit->slots = row.slots;
    fit->step = row.step;
    // Half the row's length right of the first slot: with six slots of 164 and the first at -410,
    // the centre is 0.
    fit->centre = first.anchoredPosition.x + 0.5f * static_cast<float>(row.slots - 1) * row.step;
    fit->itemWidth = row.size.x;
    fit->centreShown = true;
}
