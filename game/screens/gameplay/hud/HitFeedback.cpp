#include "game/screens/gameplay/hud/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/screens/gameplay/pause/ReduceMotion.h"
#include "game/screens/kit/NumberText.h"
#include "game/vehicles/PlayerController.h"

namespace {
/// World units above the car's origin where the number starts: over its roof.
constexpr float kAboveCar = 1.6f;
constexpr float kFlashAlpha = 0.6f;
/// Shake turns per second, across and up (unequal, so it does not run in a line).
constexpr float kShakeX = 47, kShakeY = 61;
}  // namespace

void HitFeedback::OnEnable() {
    healthBarUpdated.subscribe(this, [this](float max, float current) { feelHit(max, current); });
    Pause::PauseChanged.subscribe(this, [this](bool paused) {
        if (paused) finishNow();
    });
}

void HitFeedback::OnDisable() {
    healthBarUpdated.unsubscribe(this);
    Pause::PauseChanged.unsubscribe(this);
    stopShake();
}

void HitFeedback::finishNow() {
    // Game time stands still under the pause panel: a number or flash left running would
    // stand frozen over it for the whole pause.
    stopRoutine(rising_);
    stopRoutine(flashing_);
    stopRoutine(shaking_);
    if (hitAmountTxt) hitAmountTxt->sceneObject().setActive(false);
    if (hitEdgeImg) hitEdgeImg->sceneObject().setActive(false);
    stopShake();
}

void HitFeedback::feelHit(float maxHealth, float currentHealth) {
    const bool hit = maxHealth == shownMaxHealth_ && currentHealth < shownHealth_;
    const float lost = shownHealth_ - currentHealth;
    shownMaxHealth_ = maxHealth;
    shownHealth_ = currentHealth;
    if (!hit) return;
    if (hitAmountTxt) {
        stopRoutine(rising_);
        rising_ = startRoutine(RisingAmount(lost));
    }
    if (reduceMotion::isOn(world())) return;
    if (hitEdgeImg) {
        stopRoutine(flashing_);
        flashing_ = startRoutine(FlashingEdges());
    }
    stopRoutine(shaking_);
    shaking_ = startRoutine(Shaking());
}

bool HitFeedback::placeOverCar(float rise) {
    weave::Camera* camera = weave::Camera::main(world());
    PlayerController* player = PlayerController::Instance();
    if (!camera || !player) return false;
    const weave::Vec3 at =
        camera->WorldToScreenPoint(player->transform().position() + weave::Vec3{0, kAboveCar, 0});
    if (at.z <= 0) return false;
    // From screen pixels into the layer the number lies in, whose centre is its anchor.
    auto* rect = hitAmountTxt->sceneObject().getComponent<weave::RectTransform>();
    const weave::SceneObject* parent =
        rect->transform().parent() ? &rect->transform().parent()->sceneObject() : nullptr;
    const auto* parentRect = parent ? parent->getComponent<weave::RectTransform>() : nullptr;
    if (!parentRect) return false;
    weave::Affine2 fromScreen;
    if (!parentRect->placement().toScreen.inverse(fromScreen)) return false;
    rect->anchoredPosition = fromScreen.apply({at.x, at.y}) + weave::Vec2{0, rise};
    return true;
}

weave::Routine HitFeedback::RisingAmount(float amount) {
    NumberTextBuffer digits, joined;
    // Whole points, as the player counts them; never "−0".
    const int shown = std::max(1, static_cast<int>(std::lround(amount)));
    setLabelText(*hitAmountTxt, joinedText("\xE2\x88\x92", decimalText(shown, digits), joined));
    weave::SceneObject& obj = hitAmountTxt->sceneObject();
    hitAmountTxt->color = amountColor;
    float t = 0;
    while (t < riseTime) {
        const float k = t / riseTime;
        obj.setActive(placeOverCar(riseHeight * k));
        // Full for the first half, then fading out.
        hitAmountTxt->color.a = amountColor.a * std::min(1.0f, 2.0f * (1.0f - k));
        co_await weave::WaitFrame{};
        t += world().time().deltaTime;
    }
    obj.setActive(false);
}

weave::Routine HitFeedback::FlashingEdges() {
    weave::SceneObject& obj = hitEdgeImg->sceneObject();
    obj.setActive(true);
    float t = 0;
    while (t < flashTime) {
        hitEdgeImg->color.a = kFlashAlpha * (1.0f - t / flashTime);
        co_await weave::WaitFrame{};
        t += world().time().deltaTime;
    }
    obj.setActive(false);
}

weave::Routine HitFeedback::Shaking() {
    float t = 0;
    while (t < shakeTime) {
        if (weave::Camera* camera = weave::Camera::main(world())) {
            const float aspect = camera->aspect();
            // Fractions of the width and height that move the picture equally both ways.
            const float fall = shakeAmplitude * (1.0f - t / shakeTime);
            const float across = aspect > 1 ? fall / aspect : fall, up = aspect > 1 ? fall : fall * aspect;
            camera->viewOffset = {across * std::sin(t * kShakeX), up * std::sin(t * kShakeY + 1.3f)};
        }
        co_await weave::WaitFrame{};
        t += world().time().deltaTime;
    }
    stopShake();
}

void HitFeedback::stopShake() {
    if (weave::Camera* camera = weave::Camera::main(world())) camera->viewOffset = {};
}
