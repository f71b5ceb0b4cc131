/*
 * Shows the board's state in the panel's rows and on the menu's badge. Each refresh polls the
 * board and compares it with the values last shown, so texts are rebuilt only on a change; opening
 * and claiming refresh at once instead of waiting for the next Update.
 */
#include "game/screens/gameplay/menu/MissionsPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/menu/MissionBoard.h"
#include "game/screens/kit/NumberText.h"

void MissionsPanel::MissionsBtn() {
    if (MissionBoard* board = MissionBoard::Instance()) board->load();
    // No kind is -1, so every row is redrawn on opening.
    shownKind_.fill(-1);
    if (panel) panel->setActive(true);
    refresh();
}

void MissionsPanel::CloseBtn() {
    if (panel) panel->setActive(false);
}

void MissionsPanel::ClaimBtn(int slot) {
    MissionBoard* board = MissionBoard::Instance();
    if (board && board->Claim(slot)) refresh();
}

void MissionsPanel::Update() { refresh(); }

void MissionsPanel::refresh() {
    MissionBoard* board = MissionBoard::Instance();
    if (!board) return;
    int claimable = 0;
    for (int slot = 0; slot < MissionBoard::kActive; ++slot) {
        const bool done = board->done(slot);
        claimable += done ? 1 : 0;
        // With the panel closed the rows are skipped, but the count above still feeds the badge.
        if (!panel || !panel->activeSelf()) continue;
        const auto i = static_cast<size_t>(slot);
        const Mission& m = board->mission(slot);
        const int progress = board->progress(slot);
        const int target = MissionBoard::target(m.kind, m.level);
        const auto kind = static_cast<int>(m.kind);
        if (claimBtn[i]) claimBtn[i]->setActive(done);
        // The count gives way to the Claim button once the mission is finished.
        if (countTxt[i]) countTxt[i]->sceneObject().setActive(!done);
        if (shownKind_[slot] == kind && shownLevel_[slot] == m.level && shownProgress_[slot] == progress)
            continue;
        shownKind_[slot] = kind;
        shownLevel_[slot] = m.level;
        shownProgress_[slot] = progress;
        if (titleTxt[i]) titleTxt[i]->text = MissionBoard::describe(m.kind, m.level);
        // Progress is clamped to the target, so the fill stays between 0 and 1: 15 of 60 gives
        // 0.25.
        if (barImg[i]) barImg[i]->setFillAmount(static_cast<float>(progress) / static_cast<float>(target));
        if (countTxt[i]) countTxt[i]->text = decimalString(progress) + " / " + decimalString(target);
        if (rewardTxt[i]) rewardTxt[i]->text = "+" + decimalString(MissionBoard::reward(m.kind, m.level));
    }
    // The stored count starts at -1, so the first refresh sets the badge even when nothing is
    // claimable.
    if (claimable == shownClaimable_) return;
    shownClaimable_ = claimable;
    if (badge) badge->setActive(claimable > 0);
    if (badgeTxt) badgeTxt->text = decimalString(claimable);
}
