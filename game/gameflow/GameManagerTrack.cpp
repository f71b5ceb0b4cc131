// Laying track segments and putting their cars and pickups on the track.

#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PathController.h"
#include "game/vehicles/CarController.h"

// Lays the track one segment per call: CreateNextPath takes a PathController, places it at
// pathPos, passes it a car count and pickup chances, then moves pathPos on by pathZLength for the
// next call. The segment's placement routine calls back into CreateCar, CreateMoneyPack and
// CreateHealthPack with world positions. When a getter yields null the call does nothing, and
// pathPos stays put.
void GameManager::CreateNextPath() {
    PathController* path = GetPathControl();
    if (!path) return;
    // Active before its placement routine starts: routines do not start on inactive objects.
    path->sceneObject().setActive(true);
    path->transform().setPosition(pathPos);

    int carNumber = 0;
    float moneyChance = 0;
    float healthChance = 0;
    if (gameState != ::GameState::Prepare) {
        // The upper bound is exclusive, hence the + 1: limits of 1 and 3 draw 1, 2 or 3.
        carNumber = world().random().range(minCarOnOnePath, maxCarOnOnePath + 1);
        moneyChance = coinFrequency;
        healthChance = healthFrequency;
    }
    path->CreateObjects(carNumber, moneyChance, healthChance);

    // Called before pathPos advances, so the grounds receive this segment's position.
    startRoutine(CreateGrounds(pathPos));
    pathPos = path->transform().position() + weave::Vec3{0, 0, pathZLength};
}

void GameManager::CreateCar(weave::Vec3 pos) {
    CarController* car = GetCarControl();
    if (!car) return;
    car->transform().setPosition(pos);
    car->sceneObject().setActive(true);
    car->StartMoving(carSpeed, minCarDistance);
}

void GameManager::CreateMoneyPack(weave::Vec3 pos) {
    weave::SceneObject* pack = GetMoneyPack();
    if (!pack) return;
    pack->transform().setPosition(pos);
    pack->setActive(true);
}

void GameManager::CreateHealthPack(weave::Vec3 pos) {
    weave::SceneObject* pack = GetHealthPack();
    if (!pack) return;
    pack->transform().setPosition(pos);
    pack->setActive(true);
}
