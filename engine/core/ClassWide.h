#pragma once
// A class-wide value (a manager's Instance, a flag that outlives scenes) that belongs to the
// world it was set under. Every new World starts a new generation; a value last touched in
// an older generation reads as its initial value again. In the game one world lives as long
// as the process, so these keep the process's lifetime; tests, `weave sim` and `weave bench`
// get a fresh start from each new world with nothing to reset by hand.

#include <cstdint>
#include <utility>

namespace weave {

class World;

/// Which generation of class-wide state is current: bumped by every World constructor.
class ClassWideGeneration {
public:
    static uint64_t current() { return value(); }

private:
    friend class World;
    static void begin() { ++value(); }
    static uint64_t& value() {
        static uint64_t generation = 0;
        return generation;
    }
};

template <class T>
class ClassWide {
public:
    ClassWide() = default;
    explicit ClassWide(T initial) : initial_(initial), value_(std::move(initial)) {}

    T& get() const {
        const uint64_t now = ClassWideGeneration::current();
        if (generation_ != now) {
            value_ = initial_;
            generation_ = now;
        }
        return value_;
    }
    operator T&() const { return get(); }
    ClassWide& operator=(T v) {
        get() = std::move(v);
        return *this;
    }
    T* operator->() const { return &get(); }

private:
    T initial_{};
    mutable T value_{};
    mutable uint64_t generation_ = 0;
};

}  // namespace weave
