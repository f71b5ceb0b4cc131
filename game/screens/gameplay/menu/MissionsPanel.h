#pragma once
// The missions panel over the title and game-over menus: the three missions on the board,
// each with its bar, its count and its reward, and Claim on a finished one; the Missions
// button that opens it shows how many wait to be claimed.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

namespace weave {
class Image;
class Label;
class SceneObject;
class Transform;
}  // namespace weave

struct GameplayCanvas;

class MissionsPanel : public weave::ComponentOf<MissionsPanel> {
public:
    template <class T>
    using PerSlot = weave::Linked<std::array<weave::Ref<T>, 3>>;
    weave::Link<weave::SceneObject> panel{this};
    /// Each slot's row: its title, bar, count, reward and Claim button.
    PerSlot<weave::Label> titleTxt{this};
    PerSlot<weave::Image> barImg{this};
    PerSlot<weave::Label> countTxt{this};
    PerSlot<weave::Label> rewardTxt{this};
    PerSlot<weave::SceneObject> claimBtn{this};
    /// On the menu's Missions button: how many missions wait to be claimed.
    weave::Link<weave::SceneObject> badge{this};
    weave::Link<weave::Label> badgeTxt{this};

    void MissionsBtn();
    void CloseBtn();
    void ClaimBtn(int slot);

    void Update() override;

private:
    void refresh();
    /// What the rows show, to redraw their texts only when it changes.
    std::array<int, 3> shownProgress_{-1, -1, -1};
    std::array<int, 3> shownKind_{-1, -1, -1};
    std::array<int, 3> shownLevel_{-1, -1, -1};
    int shownClaimable_ = -1;
};

/// The board, the Missions button in the menu's feature row and the panel over the menu.
void layOutMissions(GameplayCanvas& s, weave::Transform& menu);
