#pragma once
// What the game adds to the engine's run recording (RunReplay): the values of its own that
// outlive a scene and decide how a run goes (whether play starts at once, the interstitial
// counts, where the ad network's loads stand), the end of a recording when the run ends, the
// pause of a recorded run, and what a replay must leave as it found it (the balance, the ad
// counts). A replay plays no coin sound.

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"

namespace weave {
class World;
}

namespace replay {

/// Turns recording on and sets the hooks; startGame calls it before the first scene.
void install(weave::World& world);
/// Whether a replay is playing in `world` (coin sounds stay silent, nothing is counted).
bool playing(weave::World& world);
/// Raised when a replay has ended and the live store is back: whoever keeps values read
/// from the store reads them again.
extern weave::ClassWideEvent<> Ended;

}  // namespace replay
