#pragma once
// While a run is played, the store gathers its writes for a couple of seconds and hands them
// to the background (a best score rising every second would otherwise cost a frame a file
// write each second); out of play, and the moment a run leaves Playing, changes are written
// at the end of their frame again. The durable moments (the run's end, a purchase, an unlock,
// the gift, quitting) call Save(), which writes at once either way.

#include "engine/core/Component.h"
#include "game/gameflow/GameState.h"

class WritesDuringRun : public weave::ComponentOf<WritesDuringRun> {
public:
    /// Seconds of real time a change may wait during a run: the file is at most this stale.
    static constexpr float kDelaySeconds = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
};
