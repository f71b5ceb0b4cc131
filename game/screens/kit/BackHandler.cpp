/*
 * Keeps Back as a component on each layer and asks the enabled ones from the newest down.
 */
#include "game/screens/kit/BackHandler.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

void onBack(weave::SceneObject& layer, std::function<BackResult()> handler) {
    layer.addComponent<BackHandler>()->onBack = std::move(handler);
}

BackResult pressBack(weave::World& world) {
    // Enabled in the order they were opened: the last is the topmost.
    auto open = world.enabled<BackHandler>();
    // A layer with an empty handler is passed over; the first one with a handler decides, even if
    // it answers Ignored.
    for (size_t i = open.size(); i-- > 0;)
        if (open[i]->onBack) return open[i]->onBack();
    return BackResult::Ignored;
}

bool clickForBack(const weave::SceneObject& button) {
    weave::World& world = button.world();
    std::string why;
    if (weave::Button::clickByName(world, button.name(), &why)) return true;
    world.log().info(std::string("back: ") + why);
    return false;
}
