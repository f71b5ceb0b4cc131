#include "game/screens/gameplay/menu/MenuFeatureRow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RowLayout.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

weave::Transform& menuFeatureRow(weave::World& world, weave::Transform& menu) {
    if (weave::Transform* row = menu.find("featureBtns")) return *row;
    weave::SceneObject* row =
        element(world, "featureBtns", menu, kCenter, {0, -415}, {1020, kFeatureButtonSize.y});
    row->addComponent<weave::RowLayout>()->spacing = 30;
    inLandscape(*row, kCenter, {420, 400});
    return row->transform();
}
