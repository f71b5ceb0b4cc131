#pragma once
// The score of the current run (whole seconds survived) and the best score ever reached,
// which is kept in the preference store and follows the score while a run beats it.
//
// Sums saturate at the limits of a 32-bit signed score instead of wrapping round.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instance.h"

namespace QuillonGames {

class ScoreManager : public weave::ComponentOf<ScoreManager> {
public:
    static ScoreManager* Instance() { return weave::Instance<ScoreManager>::get(); }
    /// Raised with the new score after every AddScore; starts with one empty handler.
    static inline weave::ClassEvent<int> ScoreUpdated;
    /// Raised with the new best score whenever it rises; starts with one empty handler.
    static inline weave::ClassEvent<int> BestScoreUpdated;
    static inline const std::string BESTSCORE = "BESTSCORE";

    // Plain properties: setting them stores nothing and raises nothing.
    int Score() const { return score_; }
    void SetScore(int value) { score_ = value; }
    int BestScore() const { return bestScore_; }
    void SetBestScore(int value) { bestScore_ = value; }
    /// The most recent AddScore raised the best score.
    bool HasNewBestScore() const { return hasNewBestScore_; }
    void SetHasNewBestScore(bool value) { hasNewBestScore_ = value; }

    /// Score back to 0, best score re-read from the store; no event.
    void Reset();
    void AddScore(int amount);
    void UpdateHighScore(int newHighScore);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int score_ = 0;
    int bestScore_ = 0;
    bool hasNewBestScore_ = false;
};

}  // namespace QuillonGames
