/*
 * Hands a back press to the screens' handler and calls `quit` only on Leave.
 */
#include "app/desktop/BackKey.h"

#include "game/screens/kit/BackHandler.h"

void pressBack(weave::World& world, const std::function<void()>& quit) {
    if (pressBack(world) == BackResult::Leave) quit();
}
