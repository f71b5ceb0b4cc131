/*
 * Keeps a class-wide list of enabled labels, appended on enable and erased on disable, so the rest
 * stay in the order they were enabled.
 */
#include "engine/ui/Label3D.h"

#include <algorithm>

namespace weave {

namespace {
std::vector<Label3D*>& registry() {
    static std::vector<Label3D*> labels;
    return labels;
}
}  // namespace

const std::vector<Label3D*>& Label3D::enabledLabels() { return registry(); }

void Label3D::OnEnable() { registry().push_back(this); }

void Label3D::OnDisable() {
    auto& list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace weave
