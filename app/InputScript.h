#pragma once
// The input script of `weave sim`: one command per line, `#` starts a comment.
//   T down X Y    press the pointer at X, Y (viewport, 0..1 from the bottom-left)
//   T move X Y    move it
//   T up          release it
//   T click NAME  tap the button whose scene object is NAME
// T is the game time in seconds at which the command applies; times never go back.

#include <string>
#include <vector>

struct InputCommand {
    enum class Kind { Down, Move, Up, Click };
    double time = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;
    std::string name;
    int line = 0;
};

/// Parses a whole script. On the first bad line returns false with a message naming it.
bool parseInputScript(const std::string& text, std::vector<InputCommand>& out, std::string& error);
/// Reads and parses a file; a file that cannot be read is an error too.
bool loadInputScript(const std::string& path, std::vector<InputCommand>& out, std::string& error);
