// Side grounds and lamps beside each laid segment, the environment cycle and the blend of
// the shared ground material's colour.

#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/records/ScoreManager.h"

namespace {

/// Exactly `to` at 1, so that a blend ends on its target (a plain lerp may miss it by
/// rounding), and exactly `from` all along when the two are equal.
weave::Color blend(weave::Color from, weave::Color to, float f) {
    return f >= 1 ? to : weave::lerp(from, to, f);
}

}  // namespace

weave::Routine GameManager::CreateGrounds(weave::Vec3 segmentPos) {
    co_await weave::WaitFrame{};
    weave::SceneObject* left = GetLeftGround();
    if (!left) co_return;
    left->transform().setPosition(segmentPos + weave::Vec3{-pathXLength, 0, 0});
    left->setActive(true);

    co_await weave::WaitFrame{};
    weave::SceneObject* right = GetRightGround();
    if (!right) co_return;
    right->transform().setPosition(segmentPos + weave::Vec3{pathXLength, 0, 0});
    right->setActive(true);

    lampTurn = -lampTurn;
    weave::SceneObject* lamp = nullptr;
    weave::Vec3 spot;
    if (lampTurn < 0) {
        spot = left->transform().position() + weave::Vec3{-1, 0, 0};
        lamp = GetLeftLamp();
    } else {
        spot = right->transform().position() + weave::Vec3{1, 0, 0};
        lamp = GetRightLamp();
    }
    if (!lamp) co_return;
    lamp->transform().setPosition(spot);
    lamp->setActive(true);
}

weave::Routine GameManager::ChangeEnvironmentIndex() {
    while (gameState == ::GameState::Playing) {
        auto* scores = QuillonGames::ScoreManager::Instance();
        const int s = scores ? scores->Score() : 0;
        // A non-positive survivingTime is a scene error; it changes nothing rather than
        // dividing by zero.
        if (survivingTime > 0 && s != previousScore && s % survivingTime == 0) {
            previousScore = s;
            ++environmentIndex;
            // With no environment at all the index stays at 0.
            if (environmentIndex >= static_cast<int>(listEnvironmentPrefab.size())) environmentIndex = 0;
            startRoutine(ChangeGroundColor());
        }
        co_await weave::WaitFrame{};
    }
}

weave::Routine GameManager::ChangeGroundColor() {
    const auto i = static_cast<size_t>(environmentIndex);
    if (!groundMaterial || i >= listEnvironmentPrefab.size()) co_return;
    const weave::Color start = groundMaterial->color;
    const weave::Color end = listEnvironmentPrefab[i].groundColor;
    float t = 0;
    while (t < groundColorLerpTime) {
        t += world().time().deltaTime;
        groundMaterial->color = blend(start, end, weave::clamp01(t / groundColorLerpTime));
        co_await weave::WaitFrame{};
    }
}
