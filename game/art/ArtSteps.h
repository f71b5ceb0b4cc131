#pragma once
// The game's looks made ahead, a few at a time: a start that runs a few steps per task (the
// web page's, so that it answers a tap in between) leaves them in the world's art cache, and
// the scenes built afterwards find them made. Running them changes nothing else: every look
// is made once whoever asks first. What the first picture does not show it may make after
// that picture instead (makeUnseenLater).

#include <functional>
#include <vector>

namespace art {

struct Cache;

/// Steps of a few milliseconds each (on a desktop core) into `cache`, which must outlive
/// them, in the order the first frame needs them: the icons, then the cars and pickups.
std::vector<std::function<void()>> makeAheadSteps(Cache& cache);

/// From now on what the first picture does not show (the sound effects, the props of the
/// environments a run reaches later) is only reserved when a scene asks for it
/// (groundPropsLater, soundLater), and made by makeLaterStep: a start that answers taps
/// between its tasks makes it after its first frame, between frames, so that no frame pays
/// for it.
void makeUnseenLater(Cache& cache);
/// Makes the next look or sound reserved for later (a few milliseconds); true while more
/// are left to make.
bool makeLaterStep(Cache& cache);

}  // namespace art
