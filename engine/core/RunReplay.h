#pragma once
// Records a scene's run as it is played and plays it back in the same world.
//
// Recording: each scene load (while recording is on) starts a new recording of where the
// world stood (RunRecording), and every frame adds its frame times, pause flag and pointer
// events; the game ends it when the run ends. It takes its memory as the scene loads (room
// for kReservedMinutes at 60 frames a second), so recording costs play no allocation; a run
// longer than that is not kept.
//
// Playing: play() arms the recording; the next scene load then restores the generator,
// the clocks, the physics remainder and the pointer, replaces the preference store by the
// recorded one (nothing is written while the replay runs), and calls the game's hook for
// its own values before the scene is built. Each backend frame then runs recorded frames
// instead of its own: as many as the real time that passed (times `speed`) covers, at once
// through a pause or while the game asks to skip, and all the rest without drawing once
// finish() is called. The player's own pointer is held apart meanwhile. When the frames are
// spent the store and the clocks are the live ones again and the scene goes on live, exactly
// as the recorded run left it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/RunRecording.h"

namespace weave {

class World;

class RunReplay {
public:
    /// Minutes of frames at 60 a second the recording makes room for as it starts (under
    /// 1 MB); a run that outgrows it is not kept for a replay, so recording never allocates
    /// during play.
    static constexpr int kReservedMinutes = 12;

    /// How recorded frames follow the backend's frames.
    enum class Pace {
        /// By the real time that passes (a window, a browser).
        RealTime,
        /// One recorded frame per frame (`weave sim`, tests).
        Lockstep,
    };

    // --- hooks the game sets ---------------------------------------------------------------
    /// A recording begins: the game keeps its own values in `extras`.
    std::function<void(RunRecording&)> onRecordingBegin;
    /// A replay begins, the recorded store already in place: the game takes its values up.
    std::function<void(const RunRecording&)> onPlayBegin;
    /// A replay ended, the live store back: the game takes its live values up again.
    std::function<void()> onPlayEnd;
    /// The recorded run was paused or resumed between two frames (a key, the window's focus).
    std::function<void(bool paused)> setPaused;
    /// Presses the button of this name as a tap would (the recorded presses between frames).
    std::function<void(World& world, const std::string& button)> press;
    /// Whether a replay may press this button now. A press the game refuses is one that does
    /// not belong to the run (the menus before it, where the live screen may be laid out
    /// otherwise than the recorded one: an install offer gone, say) or reaches past it.
    std::function<bool(const std::string& button)> allowPress;

    // --- recording -------------------------------------------------------------------------
    void setRecording(bool on) { recordLoads_ = on; }
    bool recording() const { return state_ == State::Recording; }
    /// The run ended: the recording is complete and takes nothing more.
    void endRecording();
    const RunRecording& recordingOf() const { return rec_; }
    /// The recording, to load one from a file before play().
    RunRecording& recordingOf() { return rec_; }

    // --- playing ---------------------------------------------------------------------------
    /// Plays the recording from the next scene load; the caller loads its scene.
    void play(Pace pace);
    bool playing() const { return state_ == State::Playing || state_ == State::Armed; }
    /// Times real time: 1 or 2.
    float speed = 1;
    /// Set by the game while nothing worth watching happens (a menu before the run).
    bool skipping = false;
    /// Runs what is left without drawing; the replay ends within a few frames.
    void finish() { finishing_ = true; }
    /// Inside setPaused: the recorded pause is being played, not a live key.
    bool replayingPause() const { return inPauseHook_; }
    size_t framesPlayed() const { return next_; }
    size_t framesTotal() const { return rec_.frames.size(); }

    // --- the world's side ------------------------------------------------------------------
    /// Before a scene is built (its predecessor already gone).
    void beginScene(World& world, const std::string& name);
    /// A seed from the device clock: recorded, or the recorded one played back.
    int32_t clockSeed(int32_t live);
    /// A button pressed: kept when it was pressed between two frames of a recording. False
    /// when a replay must not press it.
    bool noteClick(const World& world, const std::string& button);
    /// Before a live frame runs.
    void recordFrame(World& world, float dt, float realDt);
    /// Runs the backend's frame while playing; false when not playing.
    bool drive(World& world, float realDt);

private:
    enum class State { Idle, Recording, Armed, Playing };
    /// Frames run in one backend frame: at most this many in real time, and this many while
    /// skipping or finishing.
    static constexpr int kFramesPerDraw = 4;
    static constexpr int kSkipFrames = 600;
    static constexpr int kFinishFrames = 2400;

    void startPlaying(World& world);
    /// The next recorded frame as it is to be played.
    struct FrameView {
        float dt = 0;
        float realDt = 0;
        bool paused = false;
        uint16_t events = 0;
        /// Marks it takes.
        size_t marks = 0;
        /// Its one event is the next move.
        bool move = false;
    };
    FrameView peek() const;
    void pressDue(World& world);
    Vec2 onScreen(Vec2 recorded) const {
        return scale_.x == 1 && scale_.y == 1 ? recorded : Vec2{recorded.x * scale_.x, recorded.y * scale_.y};
    }
    /// The run outgrew the room taken for it: the recording is dropped.
    void overflow();
    void playOne(World& world, bool draw);
    void stopPlaying(World& world);

    State state_ = State::Idle;
    bool recordLoads_ = false;
    Pace pace_ = Pace::RealTime;
    RunRecording rec_;
    size_t next_ = 0;
    size_t nextEvent_ = 0;
    size_t nextSeed_ = 0;
    size_t nextClick_ = 0;
    size_t nextMark_ = 0;
    size_t nextMove_ = 0;
    /// This screen's pixels per recorded pixel.
    Vec2 scale_{1, 1};
    /// The pause flag as last recorded, and as last played.
    bool recordedPaused_ = false;
    bool playedPaused_ = false;
    double budget_ = 0;
    bool finishing_ = false;
    bool inPauseHook_ = false;
    /// The live clocks as the replay began.
    double liveTime_ = 0;
    double liveRealtime_ = 0;
};

}  // namespace weave
