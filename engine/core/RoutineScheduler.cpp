/*
 * Drives coroutines that live in reusable slots. start() puts a frame in a slot and runs its first
 * step at once; run() resumes it, and afterStep() either frees the slot or records what the
 * routine waits for. The resume passes then pick out the slots whose wait is over and send them
 * back through run(). A slot index alone does not identify a routine, so handles also carry a
 * generation. Routine code can call back into the scheduler during a step, so slots are looked up
 * again after a resume.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/core/ObjectStorage.h"
#include "engine/core/Time.h"

namespace weave {

// --- coroutine frames --------------------------------------------------------------------
// Frames live in ObjectStorage beside the objects that start them: released frames are
// reused by size, and the scene's reservation covers the first ones.

namespace {
// Counts frames allocated but not yet deleted, for the whole process; a suspended routine counts
// until its frame is destroyed.
std::size_t g_inUse = 0;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    ++g_inUse;
    return ObjectStorage::allocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    --g_inUse;
    ObjectStorage::deallocate(p, size);
}

std::size_t routineFramesInUse() { return g_inUse; }

// --- scheduler ---------------------------------------------------------------------------

void RoutineScheduler::reserve(size_t routines) {
    slots_.reserve(routines);
    free_.reserve(routines);
    order_.reserve(routines);
    pass_.reserve(routines);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s.live && s.handle) s.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine, const Time& now) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.handle = routine.release();
    s.owner = owner;
    // A new generation makes handles to the slot's earlier routine fail isRunning(). For instance,
    // a handle {3, 5} stops matching once slot 3 is reused and moves to generation 6.
    ++s.generation;
    s.kind = WaitKind::None;
    s.live = true;
    s.killed = false;
    s.running = false;
    order_.push_back(index);
    // Built before run(), because a nested start() may grow `slots_` and leave `s` dangling. If
    // the routine finishes in its first step, the returned handle is already stale.
    RoutineHandle h{index, s.generation};
    run(index, now);
    return h;
}

void RoutineScheduler::run(uint32_t index, const Time& now) {
    Routine::Handle h = slots_[index].handle;
    slots_[index].running = true;
    // Cleared so that the request of the previous step cannot be read again after this one.
    h.promise().wait = {};
    h.resume();
    // `slots_` may have grown while the routine ran; index again.
    slots_[index].running = false;
    afterStep(index, now);
}

void RoutineScheduler::afterStep(uint32_t index, const Time& now) {
    Slot& s = slots_[index];
    if (s.killed || s.handle.done()) {
        release(index);
        return;
    }
    WaitRequest w = s.handle.promise().wait;
    // A step that suspended without naming a wait resumes on a later frame, as a frame wait does.
    s.kind = w.kind == WaitKind::None ? WaitKind::Frame : w.kind;
    s.frame = now.frameCount;
    switch (s.kind) {
        case WaitKind::Seconds: s.until = now.time + w.amount; break;
        case WaitKind::RealSeconds: s.until = now.realtime + w.amount; break;
        default: s.until = 0; break;
    }
}

void RoutineScheduler::release(uint32_t index) {
    Slot& s = slots_[index];
    if (s.handle) s.handle.destroy();
    s.handle = {};
    s.owner = nullptr;
    s.live = false;
    s.killed = false;
    free_.push_back(index);
    needsCompact_ = true;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!isRunning(handle)) return;
    Slot& s = slots_[handle.slot];
    if (s.running) {
        s.killed = true;  // destroyed when it suspends
        return;
    }
    release(handle.slot);
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.live || s.owner != owner) continue;
        if (s.running)
            s.killed = true;
        else
            release(i);
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return handle.valid() && handle.slot < slots_.size() && slots_[handle.slot].live &&
           !slots_[handle.slot].killed && slots_[handle.slot].generation == handle.generation;
}

void RoutineScheduler::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](uint32_t i) { return !slots_[i].live; }),
                 order_.end());
}

template <class Pred>
void RoutineScheduler::resumeWhere(const Time& now, Pred due) {
    compact();
    // Resumed routines can start others and grow `order_`, so the loop walks a copy.
    pass_.assign(order_.begin(), order_.end());
    for (uint32_t i : pass_) {
        Slot& s = slots_[i];
        if (!s.live || s.killed || s.running) continue;
        if (!due(s)) continue;
        run(i, now);
    }
    compact();
}

// Game-time comparisons allow a hair of float error, so a 1 s wait at 60 fps resumes
// after 60 frames and not 61.
constexpr double kTimeSlack = 1e-7;

void RoutineScheduler::resumeTimed(const Time& now) {
    resumeWhere(now, [&](const Slot& s) {
        // Holds back a routine that waited during this frame, even when its time has already run
        // out, such as a wait of 0 seconds.
        if (s.frame >= now.frameCount) return false;
        // A paused game holds every wait but real time's: a frame wait counts game frames.
        if (now.paused && s.kind != WaitKind::RealSeconds) return false;
        switch (s.kind) {
            case WaitKind::Frame: return true;
            // With a 1 s wait taken at time 5, `until` is 6 and a clock of 5.99999995 already
            // counts as due.
            case WaitKind::Seconds: return now.time + kTimeSlack >= s.until;
            case WaitKind::RealSeconds: return now.realtime + kTimeSlack >= s.until;
            default: return false;
        }
    });
}

void RoutineScheduler::resumePhysics(const Time& now) {
    resumeWhere(now, [&](const Slot& s) { return s.kind == WaitKind::PhysicsStep; });
}

}  // namespace weave
