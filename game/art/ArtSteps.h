#pragma once
// The game's looks and sounds made ahead, a few at a time: a start that runs a few steps per
// task (the web page's, so that it answers a tap in between) leaves them in the world's art
// cache, and the scenes built afterwards find them made. Running them changes nothing else:
// every look is made once whoever asks first.

#include <functional>
#include <vector>

namespace art {

struct Cache;

/// Steps of a few milliseconds each (on a desktop core) into `cache`, which must outlive
/// them, in the order the first frame needs them: the icons, then the cars and pickups, then
/// the sounds.
std::vector<std::function<void()>> makeAheadSteps(Cache& cache);

}  // namespace art
