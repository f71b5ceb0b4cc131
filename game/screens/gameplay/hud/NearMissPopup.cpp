#include "game/screens/gameplay/hud/NearMissPopup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label3D.h"
#include "game/screens/gameplay/hud/RunTally.h"
#include "game/screens/kit/NumberText.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/PlayerController.h"

namespace {
/// World units beside the car and above it where the texts start.
constexpr float kBeside = 1.2f;
constexpr float kAbove = 1.8f;

/// `prefix` followed by `n`, in a few bytes that stay within the string's own room.
void setCount(std::string& text, const char* prefix, int n) {
    NumberTextBuffer digits;
    text.assign(prefix);
    text.append(decimalText(n, digits));
}
}  // namespace

void NearMissPopup::OnEnable() {
    RunTally::NearMissed.subscribe(
        this, [this](int count, int streak, weave::Vec3 where) { show(count, streak, where); });
}

void NearMissPopup::OnDisable() { RunTally::NearMissed.unsubscribe(this); }

void NearMissPopup::show(int count, int streak, weave::Vec3 where) {
    if (!popup || !closeTxt || !streakTxt) return;
    // Beside the car on the side away from the vehicle, so the text never covers it.
    float side = 1;
    if (PlayerController* player = PlayerController::Instance()) {
        side = where.x >= player->transform().position().x ? 1.0f : -1.0f;
        healthAtShow_ = player->currentHealth;
    }
    from_ = where + weave::Vec3{side * kBeside, kAbove, 0};
    shown_ = 0;
    setCount(closeTxt->text, "CLOSE! ", count);
    streakTxt->sceneObject().setActive(streak > 1);
    if (streak > 1) setCount(streakTxt->text, "\xC3\x97", streak);  // "×"
    popup->transform().setPosition(from_);
    popup->setActive(true);
    if (auto* sound = QuillonGames::SoundManager::Instance()) sound->PlaySound(whoosh, true, 0.6f);
}

void NearMissPopup::Update() {
    if (shown_ < 0 || !popup) return;
    shown_ += world().time().deltaTime;
    const float t = std::min(shown_ / showSeconds, 1.0f);
    // The cars ahead move on; the text keeps up with the road by following the vehicle's z.
    weave::Vec3 at = from_ + weave::Vec3{0, rise * t, 0};
    bool hit = false;
    if (PlayerController* player = PlayerController::Instance()) {
        at.z = std::max(at.z, player->transform().position().z + 1.0f);
        // A hit's number rises from the car, where this text would run into it: the hit is
        // the news, and the near miss stays counted.
        hit = player->currentHealth < healthAtShow_;
    }
    popup->transform().setPosition(at);
    const float alpha = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    if (closeTxt) closeTxt->color.a = alpha;
    if (streakTxt) streakTxt->color.a = alpha;
    if (t >= 1 || hit) {
        shown_ = -1;
        popup->setActive(false);
    }
}
