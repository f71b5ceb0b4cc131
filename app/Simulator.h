#pragma once
// Plays the game without a window and reports what happens.
//
// The run is exactly repeatable: the headless backend steps a fixed frame time, the shared
// generator starts from the seed, and the platform's tick count (which the game re-seeds
// from) starts at a value derived from the seed and follows the frames. Every event the
// game raises becomes one JSON line on the output, in the order it happened; the last
// line sums the run up.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "app/JsonLine.h"
#include "app/SimOptions.h"

class GameManager;
class PlayerController;

namespace weave {
class HeadlessBackend;
class World;
}  // namespace weave

class Simulator {
public:
    Simulator(SimOptions options, std::vector<InputCommand> script, std::ostream& out);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    /// Plays `seconds` of game time and prints the end line.
    void run();
    /// Plays `frames` frames with no output (the benchmark).
    void runFrames(uint64_t frames);

    weave::World& world();
    /// Heap allocations per frame over the frames after the first second.
    double allocationsPerFrame() const;
    /// The same without the frames in which a scene was built (restarts).
    double allocationsPerFrameBetweenLoads() const;

private:
    void subscribe();
    void unsubscribe();
    JsonLine line(const char* ev) const;
    void emit(const JsonLine& l);
    /// Lines are built only when they will be printed: a quiet run allocates nothing for them.
    bool printing() const { return !silent_ && !options_.quiet; }
    void stepOnce();
    void applyScript();
    void click(const std::string& name);
    void autopilot();
    void printEnd();

    SimOptions options_;
    std::vector<InputCommand> script_;
    size_t nextCommand_ = 0;
    ScriptClock clock_;
    std::ostream& out_;
    std::unique_ptr<weave::HeadlessBackend> backend_;
    int logSink_ = 0;
    bool silent_ = false;

    bool autopilotHolding_ = false;
    Autopilot autopilot_;
    float autopilotSide_ = 0;
    uint64_t sceneLoadedFrame_ = 0;
    uint64_t warmFrames_ = 0;
    uint64_t allocationsAtWarm_ = 0;
    uint64_t framesAfterWarm_ = 0;
    uint64_t sceneLoads_ = 0;
    uint64_t loadFrames_ = 0;
    uint64_t loadAllocations_ = 0;
};
