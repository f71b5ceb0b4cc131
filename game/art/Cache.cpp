/*
 * Looks up the art cache by type in its world.
 */
#include "game/art/Cache.h"

#include "engine/core/World.h"

namespace art {

Cache& cacheOf(weave::World& world) { return world.keep<Cache>(); }

}  // namespace art
