#pragma once
// Plays an input script in the window: each command is applied before the first frame whose
// game time has reached its T, like `weave sim` does, so a script means the same in both.
// Pointer positions are scaled to the framebuffer at the moment they apply. A screenshot is
// of the frame that follows, and the commands after it wait until that frame has run; quit
// closes the window after its frame.

#include <cstddef>
#include <vector>

#include "app/InputScript.h"

namespace weave {
class DesktopBackend;
class World;
}  // namespace weave

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<InputCommand> script) : script_(std::move(script)) {}

    /// Applies the commands that are due; once before every frame.
    void apply(weave::World& world, weave::DesktopBackend& backend);
    bool finished() const { return next_ >= script_.size(); }

private:
    std::vector<InputCommand> script_;
    std::size_t next_ = 0;
    ScriptClock clock_;
};
