#pragma once
// What the art has made for one world. Every look, texture, material and sound is made on
// first use and shared after that; the world keeps the cache (cacheOf), so a scene loaded
// again finds what the last load made, and a new world makes its own.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/art/Art.h"

namespace weave {
struct Material;
}  // namespace weave

namespace art {

struct Cache {
    TexturePtr palette;
    std::map<std::array<float, 7>, MeshPtr> boxes;

    // track
    std::map<std::tuple<float, float, int>, Look> roads;
    std::map<std::tuple<float, float, float>, Look> sideWalls;
    std::map<std::tuple<float, float>, MeshPtr> lanePads;
    /// Right side first, then left; made together.
    std::array<Look, 2> lampPosts;
    std::array<MeshPtr, 2> lampHeads;
    std::map<std::tuple<float, float>, MeshPtr> groundPlates;
    std::map<std::tuple<int, int, bool, float, float>, Look> groundProps;

    // vehicles and pickups
    std::vector<Look> trafficCars;
    std::map<std::pair<BodyShape, Swatch>, Look> cars;
    Look moneyPack, healthPack, coin;

    // effects
    TexturePtr softDot, starSprite, ringSprite;
    std::shared_ptr<weave::Material> burning, moneyBurst, healingStar, healingAura, fire, smoke;

    // screens
    TexturePtr sunburst, edgeGlow;
    std::map<int, TexturePtr> roundedRects;
    std::map<std::string, TexturePtr> icons;
    TexturePtr iconDisc;

    // sound
    std::map<std::string, std::shared_ptr<weave::AudioClip>> sounds;

    // made later (ArtSteps.h)
    /// Whether groundPropsLater and soundLater only reserve what they are asked for.
    bool makeUnseenLater = false;
    /// What they reserved, in order, and how many of those are made. A step returns true
    /// while it has more to make (the music, a slice a step), and stays first in line.
    std::vector<std::function<bool()>> later;
    size_t laterMade = 0;
};

template <class Key, class Value, class Make>
const Value& cached(std::map<Key, Value>& cache, const Key& key, Make&& make) {
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make()).first;
    return it->second;
}

/// `slot`, made first if it is still empty.
template <class Value, class Make>
const Value& once(Value& slot, Make&& make) {
    if (!slot) slot = make();
    return slot;
}

}  // namespace art
