#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/gameplay/menu/MenuLayout.h"

using namespace screenkit;

void layOutIconRowPlaces(const menu::IconRow& row) {
    if (row.members.size() < 3) return;
    weave::Transform* rowT = row.members.front()->transform().parent();
    if (!rowT) return;
    // Sideways a row of six reaches the car waiting in the middle of the road, and above the
    // left column's result stands the coins popup: the groups keep to the left column's
    // foot, and the garage pair (with the install button) stands in a column beside the big
    // button, right of the road.
    const float garageX = menu::kRightColumn + 340;
    // A little under the big button's centre, so that the install button over them stays clear
    // of the balance on a notched phone's short safe area.
    const float besideBigButton = menu::kLandscapeActionY - menu::kLandscapeIconRowY - 30;
    for (int level = 0; level < 2; ++level)
        inLandscape(row.members[static_cast<size_t>(level)]->sceneObject(), kCenter,
                    {garageX, besideBigButton + (0.5f - static_cast<float>(level)) * row.step});
    for (size_t group = 2; group < row.members.size(); ++group)
        inLandscape(row.members[group]->sceneObject(), kCenter, {menu::kLeftColumn, 0});
    if (weave::Transform* install = rowT->find("installBtn"))
        inLandscape(install->sceneObject(), kCenter, {garageX, besideBigButton + 1.5f * row.step});
}
