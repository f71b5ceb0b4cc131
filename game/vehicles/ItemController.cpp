#include "game/vehicles/ItemController.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

namespace {
constexpr int kMoneyPackCoins = 10;
/// Degrees per second about the world up axis.
constexpr float kSpinSpeed = 150;
}  // namespace

void ItemController::Start() { boxCollider = sceneObject().getComponent<weave::BoxCollider>(); }

void ItemController::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing) return;
    transform().setEulerAngles(transform().eulerAngles() + Vec3{0, kSpinSpeed, 0} * world().time().deltaTime);
}

// Collection does not depend on the game state: the wreck still collects what it rolls into.
void ItemController::OnTriggerEnter(weave::Collider& other) {
    if (!other.sceneObject().compareTag("Player")) return;
    // A pickup placed on the vehicle is touched in the physics step before its first frame.
    if (!boxCollider) boxCollider = sceneObject().getComponent<weave::BoxCollider>();
    const Vec3 top = transform().position() + Vec3::up() * (boxCollider->size.y * 0.5f);
    switch (itemType) {
        case ItemType::HealthPack:
            if (PlayerController* player = PlayerController::Instance()) player->IncreaseHealth();
            break;
        case ItemType::MoneyPack:
            if (auto* sound = QuillonGames::SoundManager::Instance())
                sound->PlaySound(sound->coin, true, 1.0f);
            if (auto* coins = QuillonGames::CoinManager::Instance()) coins->AddCoins(kMoneyPackCoins);
            if (GameManager* game = GameManager::Instance()) game->PlayMoneyExplodeParticle(top);
            break;
    }
    sceneObject().setActive(false);
}
