/*
 * Finds a child's place in two passes over the shown children: the first sums widths and gaps, the
 * second steps from the left end to the child.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace weave {

namespace {
template <class F>
void forEachShown(const SceneObject& row, F&& f) {
    for (const Transform* t : row.transform().children()) {
        const SceneObject& o = t->sceneObject();
        if (!o.activeSelf()) continue;
        if (const RectTransform* rt = o.getComponent<RectTransform>()) f(*rt);
    }
}
}  // namespace

float RowLayout::centreOf(const RectTransform& child, bool landscapeScreen) const {
    float total = 0;
    int count = 0;
    forEachShown(sceneObject(), [&](const RectTransform& rt) {
        total += rt.frame(landscapeScreen).sizeDelta.x;
        ++count;
    });
    if (count == 0) return 0;
    // Widths 100 and 200 with spacing 20 total 320: the row starts at -160 and the centres are
    // -110 and 60.
    total += spacing * static_cast<float>(count - 1);
    float left = -total * 0.5f, at = 0;
    bool found = false;
    forEachShown(sceneObject(), [&](const RectTransform& rt) {
        if (found) return;
        float width = rt.frame(landscapeScreen).sizeDelta.x;
        if (&rt == &child) {
            at = left + width * 0.5f;
            found = true;
            return;
        }
        left += width + spacing;
    });
    // Still 0 if the child is hidden or not in this row.
    return at;
}

}  // namespace weave
