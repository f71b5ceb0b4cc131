#include "engine/core/World.h"
#include "game/records/DailyRewardManager.h"
#include "game/scenes/GameplaySteps.h"
#include "game/services/ShareManager.h"

// Each load of the gameplay scene makes these again; the copies remove themselves, so the
// first ones (and the screenshot path) live for the whole process. The share addresses
// default to the deployment settings in force.
void addShareAndGiftServices(weave::World& world) {
    world.createObject("ShareManager")->addComponent<QuillonGames::ShareManager>();
    world.createObject("DailyRewardManager")->addComponent<QuillonGames::DailyRewardManager>();
}
