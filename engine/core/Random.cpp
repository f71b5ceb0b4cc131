#include "engine/core/Random.h"

namespace weave {

void Random::initState(uint32_t seed) {
    // Spread the seed over the state as a linear congruential sequence does.
    s_[0] = seed;
    s_[1] = s_[0] * 1812433253u + 1u;
    s_[2] = s_[1] * 1812433253u + 1u;
    s_[3] = s_[2] * 1812433253u + 1u;
}

void Random::getState(uint32_t out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = s_[i];
}

void Random::setState(const uint32_t in[4]) {
    for (int i = 0; i < 4; ++i) s_[i] = in[i];
}

uint32_t Random::next() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

float Random::value() { return static_cast<float>(next() & 0x7FFFFFu) / 8388607.0f; }

float Random::range(float min, float max) {
    float t = value();
    // Written so that t = 0 gives min and t = 1 gives max exactly.
    return t == 1.0f ? max : min + (max - min) * t;
}

}  // namespace weave
