#include "game/screens/gameplay/menu/SaveNotice.h"

#include <cerrno>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"

namespace {

const char* causeOf(int code) {
    switch (code) {
        case EACCES:
        case EPERM: return " (no permission)";
        case ENOSPC:
        case EDQUOT: return " (storage is full)";
        case EROFS: return " (read-only storage)";
        case EIO: return " (a disk error)";
        case ENOENT:
        case ENOTDIR: return " (its folder is missing)";
        default: return "";
    }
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
    if (!label_ || (prefs.saveProblem() == shown_ && prefs.saveErrorCode() == shownCode_)) return;
    shown_ = prefs.saveProblem();
    shownCode_ = prefs.saveErrorCode();
    label_->text = textFor(shown_, shownCode_);
}
