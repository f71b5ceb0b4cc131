/*
 * Shows the steering hint during play and retires it once the player has held both halves of the
 * screen. Each frame, Update asks steeringSide which half is held and notes it in the SteeredSides
 * kept by the world, so left in one run and right in the next still add up. The stored flag is
 * read in Start and written at the moment both sides are in.
 */
#include "game/screens/gameplay/hud/SteerHint.h"

#include "engine/core/RunReplay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/gameflow/GameManager.h"
#include "game/vehicles/PlayerController.h"

bool SteerHint::steeredLeft(weave::World& world) { return world.keep<SteeredSides>().left; }
bool SteerHint::steeredRight(weave::World& world) { return world.keep<SteeredSides>().right; }

void SteerHint::Start() {
    world().keep<SteeredSides>();  // made at set-up, so that play allocates nothing
    if (keysLine) keysLine->setActive(world().platform().hasSteeringKeys());
    done_ = world().prefs().GetInt(kPrefKey, 0) == 1;
}

int SteerHint::steeringSide() const {
    const weave::Input& input = world().input();
    PlayerController* player = PlayerController::Instance();
    // A touch counts only while the vehicle would take it, so one made with the player missing,
    // touch disabled or time paused teaches nothing.
    if (!input.pointerHeld() || !player || player->touchDisable || world().time().paused) return 0;
    // The same halves the vehicle steers by; the exact middle counts as left.
    return PlayerController::PointerViewportX(world()) <= 0.5f ? -1 : 1;
}

void SteerHint::Update() {
    GameManager* game = GameManager::Instance();
    const bool playing = game && game->GameState() == GameState::Playing;
    if (playing && !done_) {
        if (int side = steeringSide()) {
            SteeredSides& sides = world().keep<SteeredSides>();
            (side < 0 ? sides.left : sides.right) = true;
            // Nothing here sets this back, so a new run needs a new component to show the hint
            // again.
            steeredThisRun_ = true;
            if (sides.left && sides.right) {
                done_ = true;
                world().prefs().SetInt(kPrefKey, 1);
            }
        }
    }
    // A replay's steering is the recorded run's, not the player's to learn.
    if (hint)
        hint->setActive(playing && !steeredThisRun_ && !done_ && !world().time().paused &&
                        !world().replay().playing());
}
