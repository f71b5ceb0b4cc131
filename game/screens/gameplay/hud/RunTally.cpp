/*
 * Keeps the tally of one run: play time, hits, the longest stretch without one, coin packs and
 * near misses. Update gathers it while the state is Playing; state changes take the starting coin
 * balance and close the run by raising RunEnded. A near miss is found by comparing a car's z
 * offset from the player with the previous frame's, kept in ahead_, where NaN means there is no
 * earlier sample.
 */
#include "game/screens/gameplay/hud/RunTally.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/PlayerController.h"

using QuillonGames::CoinManager;

weave::ClassWideEvent<int, int, weave::Vec3> RunTally::NearMissed;
weave::ClassWideEvent<const RunTally&> RunTally::RunEnded;

void RunTally::Awake() {
    weave::Instance<RunTally>::claimReplacingOlder(this);
    ahead_.fill(std::numeric_limits<float>::quiet_NaN());
}

void RunTally::OnDestroy() { weave::Instance<RunTally>::release(this); }

void RunTally::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) { onState(s); });
}

void RunTally::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }

// The stretch still running is folded into longestClean_ only at a hit, so it is compared here
// too.
float RunTally::longestClean() const { return std::max(longestClean_, cleanSeconds_); }

void RunTally::onState(GameState state) {
    if (state == GameState::Playing && coinsAtStart_ < 0)
        if (CoinManager* coins = CoinManager::Instance()) coinsAtStart_ = coins->Coins();
    // The hit that ends play is one too: the state changes before the next frame sees it.
    if ((state == GameState::Revive || state == GameState::GameOver) && coinsAtStart_ >= 0 && !ended_)
        watchHealth();
    if (state == GameState::GameOver && !ended_ && coinsAtStart_ >= 0) {
        // Set before raising, so a second GameOver cannot end the run twice.
        ended_ = true;
        RunEnded.raise(*this);
    }
}

void RunTally::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing || ended_) {
        // Forgets the offsets, so a car that changes sides while play is halted does not count as
        // passed on return.
        ahead_.fill(std::numeric_limits<float>::quiet_NaN());
        return;
    }
    const float dt = world().time().deltaTime;
    playSeconds_ += dt;
    cleanSeconds_ += dt;
    if (CoinManager* coins = CoinManager::Instance(); coins && coinsAtStart_ >= 0)
        moneyPacks_ = std::max(moneyPacks_, (coins->Coins() - coinsAtStart_) / kCoinsPerPack);
    watchHealth();
    watchCars();
}

void RunTally::watchHealth() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    // Health drops only by a hit; a heal or a revive raises it.
    if (lastHealth_ >= 0 && player->currentHealth < lastHealth_) {
        ++hits_;
        longestClean_ = std::max(longestClean_, cleanSeconds_);
        cleanSeconds_ = 0;
    }
    lastHealth_ = player->currentHealth;
}

void RunTally::watchCars() {
    PlayerController* player = PlayerController::Instance();
    GameManager* game = GameManager::Instance();
    if (!player || player->PlayerState() != PlayerState::Living || !player->meshCollider) return;
    const weave::Bounds me = player->meshCollider->bounds();
    const std::vector<CarController*>& cars = game->listCarControl;
    for (size_t i = 0; i < cars.size() && i < kTracked; ++i) {
        CarController* car = cars[i];
        const float before = ahead_[i];
        // Cleared before the checks, so a car skipped this frame starts afresh when it qualifies
        // again.
        ahead_[i] = std::numeric_limits<float>::quiet_NaN();
        if (!car || !car->sceneObject().activeInHierarchy() || car->isImpact || !car->meshCollider) continue;
        const weave::Bounds it = car->meshCollider->bounds();
        const float ahead = it.center.z - me.center.z;
        ahead_[i] = ahead;
        // Counts only the frame of passing: 0.4 then -0.2 does, while a NaN before fails the
        // comparison.
        if (!(before > 0 && ahead <= 0)) continue;
        // Sideways gap between the boxes: centres 2.5 apart with half widths 1 and 0.9 leave 0.6.
        // Zero or less means they overlap across the road.
        const float air = std::fabs(it.center.x - me.center.x) - it.extents.x - me.extents.x;
        if (air <= 0 || air >= nearGap) continue;
        const double now = world().time().time;
        streak_ = now - lastNearMiss_ <= streakSeconds ? streak_ + 1 : 1;
        lastNearMiss_ = now;
        bestStreak_ = std::max(bestStreak_, streak_);
        ++nearMisses_;
        NearMissed.raise(nearMisses_, streak_, it.center);
    }
}
