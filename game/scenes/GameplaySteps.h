#pragma once
// The gameplay scene is built in steps, in this order; a later step may find objects an
// earlier one made by name (world.find).

#include <functional>
#include <vector>

namespace weave {
class World;
}

/// Services that survive scene loads: coins, score, sound, share, gift, roster, ads.
/// Copies made by later loads remove themselves.
void buildGameplayServices(weave::World& world);
/// CharacterManager with its roster of characters (one of the services above).
void addRosterService(weave::World& world);
/// The game controller with its tuning and templates, the first track segment, the
/// recycler and the "Respawn" object.
void buildGameplayTrack(weave::World& world);
/// The props of the first picture's grounds, a side and variant a step, made ahead into the
/// art cache for buildGameplayTrack to find (a start in steps gives each a task).
std::vector<std::function<void()>> firstGroundsAhead(weave::World& world);
/// The player's vehicle and the follow camera.
void buildGameplayVehicle(weave::World& world);
/// The screens: the canvas with the screen controller, the HUD, the revive offer and the
/// pause panel; then the title and game-over menus; then the coins popup.
void buildGameplayScreens(weave::World& world);
void buildGameplayMenus(weave::World& world);
void buildGameplayPopup(weave::World& world);
/// The ad rules of this scene and the network adapter.
void buildGameplayAds(weave::World& world);
