#include "engine/core/RunReplay.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"

namespace weave {

namespace {
constexpr size_t kReservedFrames = static_cast<size_t>(RunReplay::kReservedMinutes) * 60 * 60;
constexpr size_t kReservedEvents = 16384;
constexpr size_t kReservedMarks = 16384;
constexpr size_t kReservedSeeds = 8192;
/// Real time a stalled replay may catch up on; beyond it the replay slows rather than rushes.
constexpr double kMaxBudget = 0.25;
}  // namespace

void RunReplay::endRecording() {
    if (state_ != State::Recording) return;
    rec_.complete = true;
    state_ = State::Idle;
}

void RunReplay::play(Pace pace) {
    if (rec_.frames.empty() && rec_.scene.empty()) return;
    pace_ = pace;
    state_ = State::Armed;
    finishing_ = false;
    skipping = false;
    budget_ = 0;
}

void RunReplay::beginScene(World& world, const std::string& name) {
    if (state_ == State::Playing) stopPlaying(world);
    if (state_ == State::Armed) {
        startPlaying(world);
        return;
    }
    if (!recordLoads_) {
        state_ = State::Idle;
        return;
    }
    rec_.clear();
    rec_.frames.reserve(kReservedFrames);
    rec_.marks.reserve(kReservedMarks);
    rec_.events.reserve(kReservedEvents);
    rec_.seeds.reserve(kReservedSeeds);
    rec_.clicks.reserve(64);
    rec_.scene = name;
    world.random_.getState(rec_.random);
    rec_.time = world.time_.time;
    rec_.realtime = world.time_.realtime;
    rec_.physicsRemainder = world.physicsAccumulator_;
    rec_.startPaused = world.time_.paused;
    recordedPaused_ = rec_.startPaused;
    rec_.pointerHeld = world.input_.pointerHeld();
    rec_.pointerPosition = world.input_.pointerPosition();
    world.input_.forEachQueued([&](const Input::Event& e) { rec_.carriedEvents.push_back(e); });
    world.prefs_->serialize(rec_.prefs);
    state_ = State::Recording;
    if (onRecordingBegin) onRecordingBegin(rec_);
}

int32_t RunReplay::clockSeed(int32_t live) {
    if (state_ == State::Playing) return nextSeed_ < rec_.seeds.size() ? rec_.seeds[nextSeed_++] : live;
    if (state_ == State::Recording) rec_.seeds.push_back(live);
    return live;
}

void RunReplay::noteClick(const World& world, const std::string& button) {
    if (state_ != State::Recording || world.inFrame_) return;
    rec_.clicks.push_back({static_cast<uint32_t>(rec_.frames.size()), button});
}

void RunReplay::recordFrame(World& world, float dt, float realDt) {
    if (state_ != State::Recording) return;
    using Kind = RunRecording::Mark::Kind;
    const auto frame = static_cast<uint32_t>(rec_.frames.size());
    // As the world will use it: clamped, then scaled (a hidden page stops game time).
    const float d = std::clamp(dt, 0.0f, world.time_.maxDeltaTime) * world.time_.timeScale;
    rec_.frames.push_back(d);
    if (realDt != d) rec_.marks.push_back({frame, realDt, 0, Kind::RealTime});
    if (world.time_.paused != recordedPaused_) {
        recordedPaused_ = world.time_.paused;
        rec_.marks.push_back({frame, recordedPaused_ ? 1.0f : 0.0f, 0, Kind::Paused});
    }
    uint16_t events = 0;
    world.input_.forEachNewEvent([&](const Input::Event& e) {
        if (events == UINT16_MAX) return;
        rec_.events.push_back(e);
        ++events;
    });
    if (events) rec_.marks.push_back({frame, 0, events, Kind::Events});
}

RunReplay::FrameView RunReplay::peek() const {
    using Kind = RunRecording::Mark::Kind;
    FrameView v;
    v.dt = rec_.frames[next_];
    v.realDt = v.dt;
    v.paused = playedPaused_;
    for (size_t m = nextMark_; m < rec_.marks.size() && rec_.marks[m].frame == next_; ++m) {
        const RunRecording::Mark& mark = rec_.marks[m];
        if (mark.kind == Kind::RealTime) v.realDt = mark.value;
        if (mark.kind == Kind::Paused) v.paused = mark.value != 0;
        if (mark.kind == Kind::Events) v.events = mark.count;
        ++v.marks;
    }
    return v;
}

void RunReplay::startPlaying(World& world) {
    state_ = State::Playing;
    next_ = nextEvent_ = nextSeed_ = nextClick_ = nextMark_ = 0;
    playedPaused_ = rec_.startPaused;
    liveTime_ = world.time_.time;
    liveRealtime_ = world.time_.realtime;
    world.time_.time = rec_.time;
    world.time_.realtime = rec_.realtime;
    world.physicsAccumulator_ = rec_.physicsRemainder;
    world.random_.setState(rec_.random);
    world.input_.holdLive(true);
    world.input_.resetTo(rec_.pointerHeld, rec_.pointerPosition);
    for (const Input::Event& e : rec_.carriedEvents) world.input_.queueRecorded(e);
    world.prefs_->beginSandbox(rec_.prefs);
    if (onPlayBegin) onPlayBegin(rec_);
}

void RunReplay::pressDue(World& world) {
    while (nextClick_ < rec_.clicks.size() && rec_.clicks[nextClick_].frame <= next_)
        Button::clickByName(world, rec_.clicks[nextClick_++].button);
}

void RunReplay::playOne(World& world, bool draw) {
    // Presses first: the pause flag was taken after them.
    pressDue(world);
    const FrameView f = peek();
    ++next_;
    nextMark_ += f.marks;
    playedPaused_ = f.paused;
    if (f.paused != world.time_.paused && setPaused) {
        inPauseHook_ = true;
        setPaused(f.paused);
        inPauseHook_ = false;
    }
    for (uint16_t i = 0; i < f.events && nextEvent_ < rec_.events.size(); ++i)
        world.input_.queueRecorded(rec_.events[nextEvent_++]);
    // The recorded time is already scaled; a live scale (a page hidden meanwhile) stays aside.
    const float scale = world.time_.timeScale;
    world.time_.timeScale = 1;
    world.runFrame(f.dt, f.realDt, draw);
    world.time_.timeScale = scale;
}

bool RunReplay::drive(World& world, float realDt) {
    if (state_ != State::Playing) return false;
    if (pace_ == Pace::Lockstep) {
        // The frame after the last one ends the replay, so the last one can be looked at.
        if (next_ < rec_.frames.size())
            playOne(world, true);
        else
            stopPlaying(world);
        return true;
    }
    if (!finishing_) budget_ = std::min(budget_ + static_cast<double>(realDt) * speed, kMaxBudget);
    int ran = 0;
    while (next_ < rec_.frames.size()) {
        const FrameView f = peek();
        const bool fast = finishing_ || skipping || f.paused;
        if (!fast && budget_ < f.realDt) break;
        if (!fast) budget_ -= f.realDt;
        playOne(world, false);
        ++ran;
        if (ran >= (finishing_ ? kFinishFrames : fast ? kSkipFrames : kFramesPerDraw)) break;
        if (state_ != State::Playing) return true;  // the recorded run loaded a scene
    }
    if (next_ >= rec_.frames.size()) stopPlaying(world);
    if (world.drawHook_) world.drawHook_(world);
    return true;
}

void RunReplay::stopPlaying(World& world) {
    // A press after the last frame (Skip, say) may be what ended the run.
    pressDue(world);
    state_ = State::Idle;
    finishing_ = false;
    skipping = false;
    world.input_.holdLive(false);
    world.input_.resetTo(false, world.input_.pointerPosition());
    world.prefs_->endSandbox();
    // The live clocks go on from where they stood, by what the replay took.
    world.time_.time = liveTime_ + (world.time_.time - rec_.time);
    world.time_.realtime = liveRealtime_ + (world.time_.realtime - rec_.realtime);
    if (onPlayEnd) onPlayEnd();
}

}  // namespace weave
