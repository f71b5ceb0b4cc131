#include "game/screens/gameplay/menu/MenuFeatureRow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RowLayout.h"

using namespace screenkit;

namespace {
constexpr float kSpacing = 32;
}  // namespace

weave::Transform& menuCorner(weave::World& world, weave::Transform& menu) {
    if (weave::Transform* row = menu.find("featureBtns")) return *row;
    const float width = 3 * kFeatureButtonSize.x + 2 * kSpacing;
    weave::SceneObject* row =
        element(world, "featureBtns", menu, kTopLeft, {60 + width / 2, -100}, {width, kFeatureButtonSize.y});
    row->addComponent<weave::RowLayout>()->spacing = kSpacing;
    // Sideways the title stands in the left corner: the row goes right of the middle, clear of
    // the balance in the right corner.
    inLandscape(*row, kTop, {300, -100});
    return row->transform();
}
