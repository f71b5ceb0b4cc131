#pragma once
// The world's services from the folders above core, as core sees them: by name only.
//
// The world owns the platform, the sound device and the preference store's storage (handed
// in), and makes and drives the physics (every fixed step) and the preference store (its
// writes at the end of each frame). Their classes live in engine/platform, engine/audio and
// engine/physics, which build on core; the few calls the world makes into them are declared
// here and defined by each folder beside its class (Physics.cpp, PlayerPrefs.cpp). So core
// includes none of their headers, and changing one rebuilds only the files that use it.

#include <cstddef>

#include "engine/core/Owned.h"

namespace weave {

class AudioDevice;
class Component;
class Log;
class Physics;
class Platform;
class PlayerPrefs;
class PrefsStorage;
class World;

/// What a world runs on.
struct WorldServices {
    Owned<Platform> platform;
    Owned<AudioDevice> audio;
    /// Where the preference store keeps its text.
    Owned<PrefsStorage> prefsStorage;
};

// --- engine/physics/Physics.cpp ----------------------------------------------------------
Owned<Physics> makePhysics(World& world);
void stepPhysics(Physics& physics, float dt);
/// Room for this many colliders at once, so the lists do not grow in the middle of play.
void reservePhysics(Physics& physics, size_t colliders);
bool isCollider(const Component& component);

// --- engine/platform/PlayerPrefs.cpp -----------------------------------------------------
/// A store over `storage` (a null storage holds nothing and saves nowhere), its revisions
/// going on from those of the store it replaces.
Owned<PlayerPrefs> makePlayerPrefs(Owned<PrefsStorage> storage, Log& log, const PlayerPrefs* replacing);
/// Writes what changed in this frame; `realSeconds` is the frame's real time (a run's writes
/// wait that long in all before they are written).
void writeChangedPrefs(PlayerPrefs& prefs, float realSeconds);

}  // namespace weave
