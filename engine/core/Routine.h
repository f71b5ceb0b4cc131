#pragma once
// Timed routines: C++20 coroutines run by the world's scheduler.
//
// A routine is written as a member coroutine returning Routine and started with
// Component::startRoutine, which runs it up to its first wait inside the call. Waits:
//   co_await WaitSeconds{s};      s seconds of game time; resumes on the first frame at
//                                 which that much game time has passed
//   co_await WaitFrame{};         the next frame's routine pass
//   co_await WaitPhysicsStep{};   after the next physics step
//   co_await WaitRealSeconds{s};  s seconds of real (unpaused) time
// Deactivating or destroying the owner's scene object ends the routine for good.
// Coroutine frames come from a size-classed free list, so starting routines during play
// allocates nothing once the pool has grown.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/core/Coroutine.h"

namespace weave {

enum class WaitKind : uint8_t { None, Seconds, Frame, PhysicsStep, RealSeconds };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Seconds, seconds}}; }
};
struct WaitFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Frame, 0}}; }
};
struct WaitPhysicsStep {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::PhysicsStep, 0}}; }
};
struct WaitRealSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::RealSeconds, seconds}}; }
};

/// Names one started routine; stays valid (and inert) after the routine ends.
struct RoutineHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return slot != UINT32_MAX; }
};

/// Frames allocated and not yet returned; for tests and the benchmark.
std::size_t routineFramesInUse();

}  // namespace weave
