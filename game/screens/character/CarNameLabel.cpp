/*
 * Keeps the label on the current vehicle's name and, where a landscape placement exists, moves it
 * aside while the Unlock or Select button shows.
 */
#include "game/screens/character/CarNameLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterScroller.h"
#include "game/screens/kit/NumberText.h"

void CarNameLabel::Update() {
    if (!scroller || !nameTxt || !scroller->currentCharacter) return;
    const CharacterInfo* info = scroller->currentCharacter->getComponent<CharacterInfo>();
    if (info) setLabelText(*nameTxt, info->characterName);

    auto* rt = nameTxt->sceneObject().getComponent<weave::RectTransform>();
    if (!rt || !rt->landscape) return;
    auto shows = [](const weave::Button* b) { return b && b->sceneObject().activeSelf(); };
    const bool beside = shows(scroller->unlockButton.get()) || shows(scroller->selectButon.get());
    // Written even while upright, so the place is already right when the screen turns. The
    // alignment below serves both orientations, so it also depends on the placement in use.
    rt->landscape->anchoredPosition.x = beside ? kBesideButtonX : 0;
    const bool sideways = rt->placement().landscape;
    nameTxt->align = sideways && beside ? weave::TextAlign::Right : weave::TextAlign::Center;
}
