// The vehicle's life cycle: registration, the game-state subscription, the set-up from
// the selected character, the start of driving, the trails and the wall contacts.
// Steering and speed live in PlayerDriving.cpp, health and death in PlayerHealth.cpp.

#include "game/vehicles/PlayerController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"

using weave::Vec3;

void PlayerController::Awake() { weave::Instance<PlayerController>::claimReplacingOlder(this); }

void PlayerController::OnDestroy() { weave::Instance<PlayerController>::release(this); }

void PlayerController::OnEnable() {
    // The handler captures this, so OnDisable must remove it before the vehicle goes away.
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) { GameManager_GameStateChanged(s); });
}

void PlayerController::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }

void PlayerController::Start() { PlayerPrepare(); }

void PlayerController::SetPlayerState(::PlayerState value) {
    // Setting the same state again raises nothing. The field starts as Die, so the first Prepare
    // does count as a change.
    if (value == playerState) return;
    playerState = value;
    PlayerStateChanged.raise(value);
}

void PlayerController::GameManager_GameStateChanged(GameState state) {
    if (state == GameState::Playing) PlayerLiving();
}

// The order matters: the components are fetched first, then the character's look is applied, and
// only then are texture and colour recorded, so that what is kept as the original is the selected
// character's look and not the scene's.
void PlayerController::PlayerPrepare() {
    SetPlayerState(::PlayerState::Prepare);
    render = sceneObject().getComponent<weave::MeshRenderer>();
    meshCollider = sceneObject().getComponent<weave::MeshCollider>();
    rigid = sceneObject().getComponent<weave::Rigidbody>();
    TakeLookFromCharacter();
    weave::Material& material = render->material();
    mainTexture = material.mainTexture;
    originalColor = material.color;
    SetFullHealth();
    starEffect->setActive(false);
    auraEffect->setActive(false);
    carBurningEffect->setActive(false);
}

void PlayerController::TakeLookFromCharacter() {
    CharacterManager* roster = CharacterManager::Instance();
    // With no roster, an empty one or an empty slot the vehicle keeps the look the scene gave it.
    // The empty test must come before the index is used, as no index would be valid.
    if (!roster || roster->characters.empty()) return;
    const int index = roster->ClampedIndex(roster->SelectedIndex());
    weave::SceneObject* character = roster->characters[static_cast<size_t>(index)];
    if (!character) return;

    // Mesh and shared material: the vehicle flashes its own copy, never the character's.
    if (auto* look = character->getComponent<weave::MeshRenderer>()) {
        render->mesh = look->mesh;
        // The collider takes the same mesh, so contacts match the shape on screen.
        meshCollider->sharedMesh = look->mesh;
        render->setSharedMaterial(look->sharedMaterial());
    }

    // A character without anchors keeps the scene's anchor positions from there on.
    auto* info = character->getComponent<CharacterInfo>();
    if (!info || !info->leftTrail) return;
    leftTrailTrans->setLocalPosition(info->leftTrail->localPosition());
    if (!info->rightTrail) return;
    rightTrailTrans->setLocalPosition(info->rightTrail->localPosition());
}

void PlayerController::PlayerLiving() {
    // Living must be set before the routines start, because IncreasingMovingSpeed ends as soon as
    // it sees another state.
    SetPlayerState(::PlayerState::Living);
    GameManager* game = GameManager::Instance();
    if (game && game->IsRevived()) ReviveRestore();
    // The ramp starts from 0 on each entry into Playing, after a revive too, and reaches
    // minMovingSpeed after one second: with 40, a quarter of a second gives 10. Score steps then
    // add to it, so with the default values a score of 60 makes it 45.
    startRoutine(SettingMovingSpeed());
    startRoutine(IncreasingMovingSpeed());
}

void PlayerController::CreateTrails() {
    weave::World& w = world();
    weave::SceneObject* left = w.clone(*trailPrefab, leftTrailTrans->position(), weave::Quat::identity());
    weave::SceneObject* right = w.clone(*trailPrefab, rightTrailTrans->position(), weave::Quat::identity());
    left->transform().setParent(&transform(), true);
    right->transform().setParent(&transform(), true);
    // The two links are filled and cleared together; Update lays new trails only when both are
    // empty.
    leftTrail = left;
    rightTrail = right;
}

// Detached trails stay in the world; what becomes of them is the trail template's business.
void PlayerController::DetachTrails() {
    // Makes the call harmless when no trails are out, as on a wall contact without the pointer
    // held.
    if (!leftTrail || !rightTrail) return;
    leftTrail->transform().setParent(nullptr, true);
    rightTrail->transform().setParent(nullptr, true);
    leftTrail = nullptr;
    rightTrail = nullptr;
}

void PlayerController::OnTriggerEnter(weave::Collider& other) {
    const weave::SceneObject& obj = other.sceneObject();
    // The flag makes repeated contacts with the same wall count once. Steer clears it when the
    // pointer is on the right half, and until then ignores steering further left.
    if (obj.compareTag("LeftWall") && !hitLeftWall) {
        touchDisable = true;
        hitLeftWall = true;
        // Travel turns straight ahead at once, while the body swings back over several frames:
        // from -25 degrees at 40 degrees per second in about 0.6 s. The pointer stays disabled
        // until that routine ends.
        movingDirection = Vec3::forward();
        DetachTrails();
        startRoutine(FixingNegativeRotation());
    } else if (obj.compareTag("RightWall") && !hitRightWall) {
        // Mirror case: the yaw is positive here and falls to 0, and steering left clears the flag.
        hitRightWall = true;
        touchDisable = true;
        DetachTrails();
        movingDirection = Vec3::forward();
        startRoutine(FixingPositiveRotation());
    }
}
