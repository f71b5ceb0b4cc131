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
    /// Reads the recording `--replay` names; false with the reason. Called before run().
    bool loadReplay(std::string& error);
    /// Writes the recording to the file `--record` names; false with the reason.
    bool saveRecording(std::string& error);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    /// Plays `seconds` of game time (a replay: its recorded frames) and prints the end line.
    void run();
    /// Plays `frames` frames with no output (the benchmark).
    void runFrames(uint64_t frames);

    weave::World& world();
    /// Heap allocations per frame over the frames after the first second.
    double allocationsPerFrame() const;
    /// The same without the frames in which a scene was built or started (restarts).
    double allocationsPerFrameBetweenLoads() const;
    /// The same without the frames in which the preference store was also written out.
    double allocationsPerFrameWithoutStoreWrites() const;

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
    /// Allocations made by the frames after the first second.
    uint64_t allocations_ = 0;
    uint64_t framesAfterWarm_ = 0;
    uint64_t sceneLoads_ = 0;
    uint64_t loadFrames_ = 0;
    uint64_t loadAllocations_ = 0;
    /// Writes of the preference store so far, and the frames between loads that wrote it.
    uint64_t storeWrites_ = 0;
    uint64_t storeFrames_ = 0;
    uint64_t storeAllocations_ = 0;
};
