#include "game/screens/character/CarNameLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterScroller.h"
#include "game/screens/kit/NumberText.h"

void CarNameLabel::Update() {
    if (!scroller || !nameTxt || !scroller->currentCharacter) return;
    const CharacterInfo* info = scroller->currentCharacter->getComponent<CharacterInfo>();
    if (info) setLabelText(*nameTxt, info->characterName);
}
