/*
 * Picks the settings a world is drawn with: its first enabled component, if any.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"

namespace weave {

const RenderSettings* RenderSettings::find(const World& world) {
    auto all = world.enabled<RenderSettings>();
    return all.empty() ? nullptr : all[0];
}

}  // namespace weave
