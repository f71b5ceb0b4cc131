#include "engine/core/RunReplay.h"

#include <algorithm>

#include "engine/core/World.h"

namespace weave {

namespace {
constexpr size_t kReservedFrames = static_cast<size_t>(RunReplay::kReservedMinutes) * 60 * 60;
/// Presses, releases and the other marks: a few a second.
constexpr size_t kReservedEvents = 8192;
constexpr size_t kReservedMarks = 8192;
constexpr size_t kReservedSeeds = 8192;
constexpr size_t kReservedClicks = 64;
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
    rec_.moves.reserve(kReservedFrames);
    rec_.events.reserve(kReservedEvents);
    rec_.seeds.reserve(kReservedSeeds);
    rec_.clicks.reserve(kReservedClicks);
    rec_.scene = name;
    world.random_.getState(rec_.random);
    rec_.time = world.time_.time;
    rec_.realtime = world.time_.realtime;
    rec_.physicsRemainder = world.physicsAccumulator_;
    rec_.startPaused = world.time_.paused;
    rec_.screenWidth = platformScreenWidth(*world.platform_);
    rec_.screenHeight = platformScreenHeight(*world.platform_);
    recordedPaused_ = rec_.startPaused;
    rec_.pointerHeld = world.input_.pointerHeld();
    rec_.pointerPosition = world.input_.pointerPosition();
    world.input_.forEachQueued([&](const Input::Event& e) { rec_.carriedEvents.push_back(e); });
    serializePrefs(*world.prefs_, rec_.prefs);
    state_ = State::Recording;
    if (onRecordingBegin) onRecordingBegin(rec_);
}

int32_t RunReplay::clockSeed(int32_t live) {
    if (state_ == State::Playing) return nextSeed_ < rec_.seeds.size() ? rec_.seeds[nextSeed_++] : live;
    if (state_ == State::Recording) {
        if (rec_.seeds.size() == rec_.seeds.capacity())
            overflow();
        else
            rec_.seeds.push_back(live);
    }
    return live;
}

bool RunReplay::noteClick(const World& world, const std::string& button) {
    if (state_ == State::Playing) return !allowPress || allowPress(button);
    if (state_ != State::Recording || world.inFrame_) return true;
    if (rec_.clicks.size() == rec_.clicks.capacity()) {
        overflow();
        return true;
    }
    rec_.clicks.push_back({static_cast<uint32_t>(rec_.frames.size()), button});
    return true;
}

void RunReplay::recordFrame(World& world, float dt, float realDt) {
    if (state_ != State::Recording) return;
    using Kind = RunRecording::Mark::Kind;
    const auto frame = static_cast<uint32_t>(rec_.frames.size());
    // As the world will use it: clamped, then scaled (a hidden page stops game time).
    const float d = std::clamp(dt, 0.0f, world.time_.maxDeltaTime) * world.time_.timeScale;
    size_t events = 0;
    bool onlyMove = true;
    world.input_.forEachNewEvent([&](const Input::Event& e) {
        ++events;
        onlyMove = onlyMove && e.kind == Input::Kind::Move;
    });
    const bool move = events == 1 && onlyMove;
    // Room for everything this frame adds, or the recording is dropped.
    auto full = [](const auto& v, size_t more) { return v.size() + more > v.capacity(); };
    if (full(rec_.frames, 1) || full(rec_.marks, 3) || full(rec_.moves, 1) ||
        full(rec_.events, move ? 0 : events) || events > UINT16_MAX)
        return overflow();
    rec_.frames.push_back(d);
    if (realDt != d) rec_.marks.push_back({frame, realDt, 0, Kind::RealTime});
    if (world.time_.paused != recordedPaused_) {
        recordedPaused_ = world.time_.paused;
        rec_.marks.push_back({frame, recordedPaused_ ? 1.0f : 0.0f, 0, Kind::Paused});
    }
    if (move) {
        world.input_.forEachNewEvent([&](const Input::Event& e) { rec_.moves.push_back({frame, e.pos}); });
    } else if (events) {
        world.input_.forEachNewEvent([&](const Input::Event& e) { rec_.events.push_back(e); });
        rec_.marks.push_back({frame, 0, static_cast<uint16_t>(events), Kind::Events});
    }
}

void RunReplay::overflow() {
    rec_.clear();
    state_ = State::Idle;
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
    v.move = nextMove_ < rec_.moves.size() && rec_.moves[nextMove_].frame == next_;
    return v;
}

void RunReplay::startPlaying(World& world) {
    state_ = State::Playing;
    next_ = nextEvent_ = nextSeed_ = nextClick_ = nextMark_ = nextMove_ = 0;
    playedPaused_ = rec_.startPaused;
    liveTime_ = world.time_.time;
    liveRealtime_ = world.time_.realtime;
    world.time_.time = rec_.time;
    world.time_.realtime = rec_.realtime;
    world.physicsAccumulator_ = rec_.physicsRemainder;
    world.random_.setState(rec_.random);
    world.input_.holdLive(true);
    // Pointer positions in this screen's pixels: the recorded ones as they are on a screen of
    // the recorded size (exactly), scaled on another.
    const int w = platformScreenWidth(*world.platform_), h = platformScreenHeight(*world.platform_);
    scale_ = {1, 1};
    if (rec_.screenWidth > 0 && rec_.screenHeight > 0 && (w != rec_.screenWidth || h != rec_.screenHeight))
        scale_ = {static_cast<float>(w) / static_cast<float>(rec_.screenWidth),
                  static_cast<float>(h) / static_cast<float>(rec_.screenHeight)};
    world.input_.resetTo(rec_.pointerHeld, onScreen(rec_.pointerPosition));
    for (const Input::Event& e : rec_.carriedEvents) world.input_.queueRecorded({e.kind, onScreen(e.pos)});
    beginPrefsSandbox(*world.prefs_, rec_.prefs);
    if (onPlayBegin) onPlayBegin(rec_);
}

void RunReplay::pressDue(World& world) {
    while (nextClick_ < rec_.clicks.size() && rec_.clicks[nextClick_].frame <= next_)
        if (press)
            press(world, rec_.clicks[nextClick_++].button);
        else
            ++nextClick_;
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
    if (f.move) world.input_.queueRecorded({Input::Kind::Move, onScreen(rec_.moves[nextMove_++].position)});
    for (uint16_t i = 0; i < f.events && nextEvent_ < rec_.events.size(); ++i, ++nextEvent_)
        world.input_.queueRecorded({rec_.events[nextEvent_].kind, onScreen(rec_.events[nextEvent_].pos)});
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
        // A frame longer than the budget can hold (the first after a hidden page) waits no longer
        // than the budget's whole.
        const double takes = std::min(static_cast<double>(f.realDt), kMaxBudget);
        if (!fast && budget_ < takes) break;
        if (!fast) budget_ -= takes;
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
    endPrefsSandbox(*world.prefs_);
    // The live clocks go on from where they stood, by what the replay took.
    world.time_.time = liveTime_ + (world.time_.time - rec_.time);
    world.time_.realtime = liveRealtime_ + (world.time_.realtime - rec_.realtime);
    if (onPlayEnd) onPlayEnd();
}

}  // namespace weave
