#pragma once
// One named sound of the sound service. The play count lives here, so every caller of the
// same sound shares its overlap limit.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace QuillonGames {

struct Sound {
    std::shared_ptr<weave::AudioClip> clip;
    /// Plays currently counted as running; changed only by the play routine.
    int32_t simultaneousPlayCount = 0;

    /// A sound without a clip counts as unset: it plays nothing.
    bool isSet() const { return clip != nullptr; }
};

}  // namespace QuillonGames
