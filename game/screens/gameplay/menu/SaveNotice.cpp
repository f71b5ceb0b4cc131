#include "game/screens/gameplay/menu/SaveNotice.h"

#include <cerrno>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/UIManager.h"

namespace {

// On a line of its own: with it the longest notice would not fit a phone's width.
const char* causeOf(int code) {
    switch (code) {
        case EACCES:
        case EPERM: return "\n(no permission)";
        case ENOSPC:
        case EDQUOT: return "\n(storage is full)";
        case EROFS: return "\n(read-only storage)";
        case EIO: return "\n(a disk error)";
        case ENOENT:
        case ENOTDIR: return "\n(its folder is missing)";
        default: return "";
    }
}

/// The settings group opens where the notice stands (its privacy button under the row, or
/// sideways over it).
bool settingsOpen() {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->settingAnim && ui->settingAnim->currentState() == ui->settingBtns_Show;
}

}  // namespace

std::string SaveNotice::textFor(weave::SaveProblem problem, int errorCode) {
    const char* what = "";
    switch (problem) {
        case weave::SaveProblem::None: return {};
        case weave::SaveProblem::Unreadable: what = "the saved game cannot be read"; break;
        case weave::SaveProblem::CannotSetAside: what = "the damaged save cannot be set aside"; break;
        case weave::SaveProblem::CannotWrite: what = "the save cannot be written"; break;
        case weave::SaveProblem::CannotKeepCopy: what = "a copy of the damaged save cannot be kept"; break;
    }
    return std::string("Progress is not being saved:\n") + what + causeOf(errorCode);
}

void SaveNotice::Start() {
    label_ = sceneObject().getComponent<weave::Label>();
    if (label_) label_->text.clear();
}

void SaveNotice::Update() {
    const weave::PlayerPrefs& prefs = world().prefs();
    const bool covered = settingsOpen();
    if (!label_ ||
        (prefs.saveProblem() == shown_ && prefs.saveErrorCode() == shownCode_ && covered == covered_))
        return;
    shown_ = prefs.saveProblem();
    shownCode_ = prefs.saveErrorCode();
    covered_ = covered;
    // Out of the way while the settings are open; back when they close.
    label_->text = textFor(covered ? weave::SaveProblem::None : shown_, shownCode_);
}
