/*
 * Collects reset callbacks in a list built on first use, so file-level initialisers can register
 * in any order.
 */
#include "engine/core/ClassState.h"

#include <vector>

namespace weave {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

bool addClassStateReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void resetClassState() {
    for (auto& r : resets()) r();
}

}  // namespace weave
