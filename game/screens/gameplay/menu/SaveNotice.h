#pragma once
// A line on the title menu that tells the player when progress is not being saved, and why.
// It sits on the label it writes; empty while saving works and while the settings are open.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/platform/PlayerPrefs.h"

struct GameplayCanvas;

namespace weave {
class Label;
class Transform;
}  // namespace weave

class SaveNotice : public weave::ComponentOf<SaveNotice> {
public:
    /// What the notice says for a problem and its errno value; empty for none.
    static std::string textFor(weave::SaveProblem problem, int errorCode);

    void Start() override;
    void Update() override;

private:
    weave::Linked<weave::Label*> label_{this};
    weave::SaveProblem shown_ = weave::SaveProblem::None;
    int shownCode_ = 0;
    bool covered_ = false;
};

/// The title menu's line about saving, between the action buttons and the icon row of `menu`.
void layOutSaveNotice(GameplayCanvas& s, weave::Transform& menu);
