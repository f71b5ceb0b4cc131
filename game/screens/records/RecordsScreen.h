#pragma once
// The Records screen: the best score, what a run averages over the recorded runs, and the
// last 30 scores as a bar plot, the best of them in gold. Opened from the menu; the back
// arrow returns to the gameplay scene.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"
#include "game/screens/records/RunLog.h"

namespace weave {
class Image;
class Label;
class World;
}  // namespace weave

class RecordsScreen : public weave::ComponentOf<RecordsScreen> {
public:
    static constexpr size_t kPlotted = 30;

    weave::Link<weave::Label> bestTxt{this};
    /// "Runs", "Average time", "Average coins", "Average near misses", "Average hits".
    weave::Linked<std::array<weave::Ref<weave::Label>, 5>> statTxt{this};
    weave::Linked<std::array<weave::Ref<weave::Image>, kPlotted>> bars{this};
    /// Reference pixels of the tallest bar.
    float plotHeight = 460;
    weave::Link<weave::Label> plotTopTxt{this};
    weave::Link<weave::Label> emptyTxt{this};

    /// The texts and bars for `runs` (oldest first) and the stored best score.
    void show(const std::vector<RunEntry>& runs, int best);
    void BackBtn();

    void Start() override;
};

/// The "Records" scene.
void buildRecordsScene(weave::World& world);
