#pragma once
// The one shared generator. Deterministic from its seed (xorshift128), so a seeded
// headless run repeats exactly.

#include <cstdint>

namespace weave {

class Random {
public:
    explicit Random(uint32_t seed = 1) { initState(seed); }
    void initState(uint32_t seed);
    /// Integer in [min, max); an empty range gives min.
    int range(int min, int max);
    /// Float in [min, max], both ends included.
    float range(float min, float max);
    /// Float in [0, 1], both ends included.
    float value();

    /// The whole state, so that a recorded run can start again exactly where it started.
    void getState(uint32_t out[4]) const;
    void setState(const uint32_t in[4]);

private:
    uint32_t next();
    uint32_t s_[4];
};

}  // namespace weave
