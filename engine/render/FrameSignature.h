#pragma once
// A 64-bit fingerprint of what a frame sends to the screen: the passes add the bytes they
// would upload (instances, vertices, their batches), and two frames with the same signature
// show the same picture. Word at a time, so hashing a run's frame costs a few microseconds.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace weave {

class FrameSignature {
public:
    void add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        if (bytes > 0) {
            uint64_t tail = 0;
            std::memcpy(&tail, p, bytes);
            mix(tail ^ (static_cast<uint64_t>(bytes) << 56));
        }
    }
    /// A plain value without padding (a number, a pointer, a vector of floats).
    template <class T>
    void addValue(const T& value) {
        add(&value, sizeof value);
    }
    uint64_t value() const { return state_; }

private:
    void mix(uint64_t word) {
        state_ = (state_ ^ word) * 0x9E3779B97F4A7C15ull;
        state_ ^= state_ >> 29;
    }

    uint64_t state_ = 0x243F6A8885A308D3ull;
};

}  // namespace weave
