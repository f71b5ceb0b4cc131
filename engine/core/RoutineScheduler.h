#pragma once
// Runs the world's routines.
//
// Guarantees: a routine runs its first step inside start(); after a wait it resumes no
// earlier than the frame after the one in which it waited; routines due in the same pass
// resume in the order they were started; a routine stopped while it is running (it
// deactivated its own object, say) is destroyed as soon as it next suspends, never
// resumed. Slots are reused, so steady play allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace weave {

class Component;
struct Time;

class RoutineScheduler {
public:
    RoutineHandle start(Component* owner, Routine routine, const Time& now);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    bool isRunning(RoutineHandle handle) const;

    /// Resumes routines whose frame, game-time or real-time wait is over.
    void resumeTimed(const Time& now);
    /// Resumes routines that wait for a physics step.
    void resumePhysics(const Time& now);

    size_t activeCount() const { return order_.size(); }
    /// Room for this many routines at once, so starting one does not grow the lists.
    void reserve(size_t routines);
    ~RoutineScheduler();

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 0;
        WaitKind kind = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;  // frame in which it last waited
        bool live = false;
        bool killed = false;
        bool running = false;
    };
    void run(uint32_t index, const Time& now);
    void afterStep(uint32_t index, const Time& now);
    void release(uint32_t index);
    void compact();
    template <class Pred>
    void resumeWhere(const Time& now, Pred due);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live slots in start order
    std::vector<uint32_t> pass_;
    bool needsCompact_ = false;
};

}  // namespace weave
