// The character screen's vehicle name, between the row and the buttons below it.

#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/screens/character/CarNameLabel.h"
#include "game/screens/character/CharacterScroller.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutCarName(weave::World& world, weave::Transform& canvas, CharacterScroller& scroller) {
    weave::Label* name = label(world, "carNameTxt", canvas, kBottom, {0, 560}, {900, 110}, "", 64);
    // Sideways there is no room for the name over the buttons: it stands beside them, under its
    // car (CarNameLabel moves it between its two places).
    inLandscape(name->sceneObject(), kBottom, {CarNameLabel::kBesideButtonX, kLandscapeCarActionsY},
                {560, 110});
    auto* shown = name->sceneObject().addComponent<CarNameLabel>();
    shown->scroller = &scroller;
    shown->nameTxt = name;
}
