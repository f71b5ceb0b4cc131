#include "engine/render/FrameRest.h"

namespace weave {

bool FrameRest::shouldDraw(uint64_t view, uint64_t content, double now) {
    bool draw = !enabled || invalid_ || view != view_;
    if (!draw && content != content_) {
        // Most of the interval: a display's refreshes jitter, and a frame that comes a little
        // early must not halve the rate.
        const double interval = stillRate > 0 ? 0.8 / stillRate : 0;
        draw = now - drawnAt_ >= interval || now < drawnAt_;
    }
    drewLast_ = draw;
    if (!draw) return false;
    invalid_ = false;
    view_ = view;
    content_ = content;
    drawnAt_ = now;
    return true;
}

}  // namespace weave
