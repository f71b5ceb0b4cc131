#include "game/art/ArtSteps.h"

#include <string>

#include "game/art/Art.h"
#include "game/art/Cache.h"

namespace art {

std::vector<std::function<void()>> makeAheadSteps(Cache& cache) {
    std::vector<std::function<void()>> steps;
    // The icons paint a few milliseconds each (more on a slow phone): two to a step.
    static const char* const kIcons[] = {"play",  "restart",  "character", "upgrade",    "settings",
                                         "back",  "sound_on", "sound_off", "music_on",   "music_off",
                                         "share", "facebook", "rate",      "gift",       "video",
                                         "coin",  "health",   "lock",      "arrow_left", "arrow_right"};
    constexpr int kIconsPerStep = 2;
    constexpr int kIconCount = static_cast<int>(sizeof kIcons / sizeof kIcons[0]);
    for (int first = 0; first < kIconCount; first += kIconsPerStep)
        steps.push_back([&cache, first] {
            for (int i = first; i < first + kIconsPerStep && i < kIconCount; ++i) icon(cache, kIcons[i]);
        });
    for (int i = 0; i < trafficCarVariants(); ++i) steps.push_back([&cache, i] { trafficCar(cache, i); });
    steps.push_back([&cache] {
        moneyPack(cache);
        healthPack(cache);
        sunburst(cache);
    });
    return steps;
}

void makeUnseenLater(Cache& cache) { cache.makeUnseenLater = true; }

bool makeLaterStep(Cache& cache) {
    if (cache.laterMade >= cache.later.size()) return false;
    // Moved out first: making may reserve nothing more, but the list must not move under it.
    std::function<bool()> make = std::move(cache.later[cache.laterMade]);
    if (make())
        cache.later[cache.laterMade] = std::move(make);
    else
        ++cache.laterMade;
    return cache.laterMade < cache.later.size();
}

}  // namespace art
