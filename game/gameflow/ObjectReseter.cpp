#include "game/gameflow/ObjectReseter.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "game/gameflow/GameManager.h"
#include "game/vehicles/PlayerController.h"

void ObjectReseter::Start() {
    if (PlayerController* player = PlayerController::Instance())
        originalZDistance = std::fabs(transform().position().z - player->transform().position().z);
}

void ObjectReseter::Update() {
    GameManager* game = GameManager::Instance();
    PlayerController* player = PlayerController::Instance();
    if (!game || !player || game->GameState() != GameState::Playing) return;
    const float dz = transform().position().z - player->transform().position().z;
    // Never backwards: a vehicle that fell back towards the recycler still pulls it on.
    transform().translate({0, 0, std::fabs(std::fabs(dz) - originalZDistance)});
}

void ObjectReseter::OnTriggerEnter(weave::Collider& other) {
    weave::Transform* parent = other.transform().parent();
    if (!parent) {
        other.sceneObject().setActive(false);
        return;
    }
    weave::SceneObject& obj = parent->sceneObject();
    if (currentObject == &obj) return;
    currentObject = &obj;
    // The next segment is laid before this one is put away, so it cannot be the one reused.
    if (obj.compareTag("Finish"))
        if (GameManager* game = GameManager::Instance()) game->CreateNextPath();
    obj.setActive(false);
}
