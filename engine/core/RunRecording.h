#pragma once
// What makes one scene's run repeat exactly: where the world stood as the scene was built
// (the shared generator, the clocks, the physics step's remainder, the pointer, the stored
// preferences and a few values the game keeps across scenes), then for every frame its
// frame times, whether the game was paused, and the pointer events queued before it, and
// every seed the game drew from the device clock, in order, and the buttons pressed between
// frames (by a key or a script) by name.
//
// A frame costs 4 bytes, and 12 more when the pointer moved in it (a held finger moves in
// most frames) or for each other thing that sets it apart (its real time differs, the pause
// changed, other pointer events) and each such event: ten minutes at 60 frames a second with
// the finger down throughout take about 720 KB. The file form is the same fields in order, little-endian,
// after a magic word and a version.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace weave {

struct RunRecording {
    /// What sets a frame apart from a plain one (game time = real time, same pause, no
    /// pointer event): most frames have none, so they cost only their frame time.
    struct Mark {
        enum class Kind : uint8_t {
            /// Seconds of real time, where they differ from the game time.
            RealTime,
            /// The game was paused (value 1) or not (0) as the frame began, where that changed.
            Paused,
            /// Pointer events queued before the frame: the next `count` of `events`.
            Events,
        };
        uint32_t frame = 0;
        float value = 0;
        uint16_t count = 0;
        Kind kind = Kind::RealTime;
    };

    /// A button pressed between two frames (a key, a script), not by the pointer.
    struct Click {
        /// Pressed before this frame.
        uint32_t frame = 0;
        std::string button;
    };

    std::string scene;
    uint32_t random[4] = {};
    double time = 0;
    double realtime = 0;
    double physicsRemainder = 0;
    /// The screen's size in pixels as the scene began: pointer positions are in its pixels,
    /// and a replay on a screen of another size scales them.
    int screenWidth = 0;
    int screenHeight = 0;
    bool pointerHeld = false;
    Vec2 pointerPosition;
    /// Events queued before the scene was built, taken by its first frame.
    std::vector<Input::Event> carriedEvents;
    /// The preference store as one JSON object.
    std::string prefs;
    /// Values of the game's own, kept and restored by the game.
    std::vector<double> extras;
    /// Seconds of game time each frame was given (clamped and scaled, before any pause).
    std::vector<float> frames;
    /// In frame order.
    std::vector<Mark> marks;
    /// A frame whose only pointer event is a move (a finger held and sliding: most frames
    /// of a run), kept apart in 12 bytes.
    struct Move {
        uint32_t frame = 0;
        Vec2 position;
    };
    /// In frame order.
    std::vector<Move> moves;
    std::vector<Input::Event> events;
    std::vector<int32_t> seeds;
    std::vector<Click> clicks;
    /// The run ended: nothing more is added.
    bool complete = false;

    /// Empties it, keeping its memory.
    void clear();

    /// Writes the file form to `path`; false with the reason in `error`.
    bool save(const std::string& path, std::string& error) const;
    /// Reads the file form; false with the reason when the file is missing or not a
    /// recording (anything truncated, oversized or of another version).
    bool load(const std::string& path, std::string& error);

    /// Whether the game was paused as the scene began.
    bool startPaused = false;

private:
    bool damaged(const std::string& path, std::string& error);
};

}  // namespace weave
