#pragma once
// The input script of `weave sim`: one command per line, `#` starts a comment.
//   T down X Y    press the pointer at X, Y (viewport, 0..1 from the bottom-left)
//   T move X Y    move it
//   T up          release it
//   T click NAME  tap the button whose scene object is NAME
// T is the game time in seconds at which the command applies, with the time the game stood
// paused counted in (ScriptClock), so that a script can wait out a pause; times never go back.
//
// The window (`weave play --script`) also takes two commands of its own, which `weave sim`
// refuses, having no frame to save and no window to close:
//   T screenshot PATH   save the frame drawn at T as a PNG (the rest of the line is the path)
//   T quit              close the window after the frame at T

#include <string>
#include <vector>

#include "engine/core/Time.h"

struct InputCommand {
    enum class Kind { Down, Move, Up, Click, Screenshot, Quit };
    double time = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;
    /// The button of a click, the path of a screenshot.
    std::string name;
    int line = 0;
};

/// Who runs the script: the window takes the screenshot and quit commands too.
enum class ScriptRunner { Sim, Window };

/// Parses a whole script. On the first bad line returns false with a message naming it.
bool parseInputScript(const std::string& text, std::vector<InputCommand>& out, std::string& error,
                      ScriptRunner runner = ScriptRunner::Sim);
/// Reads and parses a file; a file that cannot be read is an error too.
bool loadInputScript(const std::string& path, std::vector<InputCommand>& out, std::string& error,
                     ScriptRunner runner = ScriptRunner::Sim);

/// The clock a script runs on: game time, plus the real time of the frames in which game
/// time stood still (a paused game), which game time alone would never pass.
class ScriptClock {
public:
    /// After each frame. A replay starting or ending moves the world's clock; the script's
    /// goes on from where it stood.
    void afterFrame(const weave::Time& time, bool replaying = false) {
        if (time.deltaTime == 0) stoodStill_ += time.unscaledDeltaTime;
        const double t = time.time + stoodStill_;
        if (replaying != replaying_) {
            replaying_ = replaying;
            offset_ = now_ + time.deltaTime - t;
        }
        now_ = t + offset_;
    }
    double now() const { return now_; }

private:
    double stoodStill_ = 0;
    double now_ = 0;
    double offset_ = 0;
    bool replaying_ = false;
};
