#include "engine/core/World.h"
#include "game/scenes/GameplaySteps.h"

// Under construction: filled in by the owner of this step.
void buildGameplayAds(weave::World&) {}
