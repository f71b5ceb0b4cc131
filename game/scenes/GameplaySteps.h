#pragma once
// The gameplay scene is built in steps, in this order; a later step may find objects an
// earlier one made by name (world.find).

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
/// The player's vehicle and the follow camera.
void buildGameplayVehicle(weave::World& world);
/// The screens: HUD, title and game-over menus, revive offer, coins popup.
void buildGameplayScreens(weave::World& world);
/// The ad rules of this scene and the network adapter.
void buildGameplayAds(weave::World& world);
