/*
 * Copies the name of the scroller's current vehicle into the label every frame, skipping frames
 * where a link is missing, and redirects both links through the map when cloned.
 */
#include "game/screens/CarNameLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/screens/CharacterInfo.h"
#include "game/screens/CharacterScroller.h"
#include "game/screens/NumberText.h"

void CarNameLabel::Update() {
    if (!scroller || !nameTxt || !scroller->currentCharacter) return;
    const CharacterInfo* info = scroller->currentCharacter->getComponent<CharacterInfo>();
    if (info) setLabelText(*nameTxt, info->characterName);
}

void CarNameLabel::remap(const weave::CloneMap& map) {
    scroller = map.map(scroller);
    nameTxt = map.map(nameTxt);
}
