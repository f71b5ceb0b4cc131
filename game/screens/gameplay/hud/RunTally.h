#pragma once
// The numbers of the run in play that the design does not keep: near misses and their
// streaks, hits taken, money packs picked up, the longest stretch without a hit. Missions,
// the record of runs and the game-over screen read them; nothing here changes the run.
//
// A near miss: a traffic car that the vehicle passes (the car goes from ahead of the vehicle
// to behind it) with less than `nearGap` world units of air between their sides, neither of
// them hit. Near misses within `streakSeconds` of each other make a streak.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "game/gameflow/GameState.h"

class RunTally : public weave::ComponentOf<RunTally> {
public:
    static RunTally* Instance() { return weave::Instance<RunTally>::get(); }
    /// A near miss: the run's count so far, the streak it makes (1 when alone), and where the
    /// car was as it was passed.
    static weave::ClassWideEvent<int, int, weave::Vec3> NearMissed;
    /// The run ended (the game over): its numbers are final.
    static weave::ClassWideEvent<const RunTally&> RunEnded;

    /// What one money pack pays (the pickup's own amount).
    static constexpr int kCoinsPerPack = 10;

    /// World units of air between the sides of the vehicle and a car passed; about half a lane.
    float nearGap = 1.3f;
    /// Seconds of game time within which the next near miss keeps a streak going.
    float streakSeconds = 3;

    int nearMisses() const { return nearMisses_; }
    int streak() const { return streak_; }
    int bestStreak() const { return bestStreak_; }
    int hits() const { return hits_; }
    int moneyPacks() const { return moneyPacks_; }
    /// Seconds of play, revive offer excluded.
    float playSeconds() const { return playSeconds_; }
    /// The longest stretch of play without a hit, seconds.
    float longestClean() const;
    bool ended() const { return ended_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr size_t kTracked = 96;
    void onState(GameState state);
    void watchCars();
    void watchHealth();

    /// Each pooled car's distance ahead of the vehicle last frame; NaN when it was not around.
    std::array<float, kTracked> ahead_{};
    int nearMisses_ = 0;
    int streak_ = 0;
    int bestStreak_ = 0;
    double lastNearMiss_ = -1e9;
    int hits_ = 0;
    int moneyPacks_ = 0;
    int coinsAtStart_ = -1;
    float playSeconds_ = 0;
    float cleanSeconds_ = 0;
    float longestClean_ = 0;
    float lastHealth_ = -1;
    bool ended_ = false;
};
