#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimatorState.h"

namespace weave {

/// Plays named tweens on its own object: the anchored position of its RectTransform, and
/// the local scale and z rotation of its Transform. After a state ends its end values stay.
class Animator : public ComponentOf<Animator> {
public:
    /// Adds a state, or replaces the one with that name.
    void addState(std::string name, AnimatorState state);

    /// Jumps to the start of the state and plays it, also when it is the one playing.
    /// Unknown names change nothing.
    void Play(const std::string& stateName);
    /// The state last played, or empty before the first.
    const std::string& currentState() const;
    bool isPlaying() const { return playing_; }
    /// 0 at the start of the current state, 1 at its end.
    float normalizedTime() const;

    void Update() override;

private:
    int find(const std::string& name) const;
    void applyAt(float progress);

    std::vector<std::pair<std::string, AnimatorState>> states_;
    int current_ = -1;
    /// Seconds of game time into the current state.
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace weave
