/*
 * Keeps the run's score and the stored best. AddScore updates the score, announces it, and passes
 * it to UpdateHighScore when it exceeds the best.
 */
#include "game/records/ScoreManager.h"

#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

namespace QuillonGames {

namespace {

/// A 32-bit signed sum held at its limits instead of wrapping round (undefined behaviour).
int saturatingAdd(int a, int b) {
    // Widened before adding, so 2147483647 + 1 is computed exactly and then held at 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void ScoreManager::Awake() { weave::Instance<ScoreManager>::claimOrDestroySelf(this); }

void ScoreManager::Start() { Reset(); }

void ScoreManager::OnDestroy() { weave::Instance<ScoreManager>::release(this); }

void ScoreManager::Reset() {
    score_ = 0;
    bestScore_ = world().prefs().GetInt(BESTSCORE, 0);
    hasNewBestScore_ = false;
}

void ScoreManager::AddScore(int amount) {
    score_ = saturatingAdd(score_, amount);
    // Raised before the comparison, so handlers still see the old best score.
    ScoreUpdated.raise(score_);
    if (score_ > bestScore_) {
        UpdateHighScore(score_);
        // Set after BestScoreUpdated has been raised, so its handlers still read the previous
        // flag.
        hasNewBestScore_ = true;
    } else {
        hasNewBestScore_ = false;
    }
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    // Equal or lower values are dropped, so nothing is stored or announced for them.
    if (bestScore_ >= newHighScore) return;
    bestScore_ = newHighScore;
    world().prefs().SetInt(BESTSCORE, bestScore_);
    BestScoreUpdated.raise(bestScore_);
}

}  // namespace QuillonGames
