#pragma once
// The real gameplay scene, headless, with handles on the track and the services and a
// record of every game state announced.

#include <vector>

#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PathController.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/ItemController.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/GameFixture.h"

class GameplayTest : public GameFixture {
protected:
    GameplayTest() {
        GameManager::GameStateChanged.subscribe(this, [this](GameState s) { states.push_back(s); });
    }
    ~GameplayTest() override { GameManager::GameStateChanged.unsubscribe(this); }

    GameManager& game() { return *GameManager::Instance(); }
    QuillonGames::ScoreManager& scores() { return *QuillonGames::ScoreManager::Instance(); }
    QuillonGames::CoinManager& coins() { return *QuillonGames::CoinManager::Instance(); }
    QuillonGames::SoundManager& sound() { return *QuillonGames::SoundManager::Instance(); }

    /// Play pressed: the state becomes Playing at once.
    void play() { game().PlayingGame(); }
    /// No traffic on segments laid from now on, so that the vehicle lives as long as a
    /// test needs it to.
    void clearTraffic() {
        game().minCarOnOnePath = 0;
        game().maxCarOnOnePath = 0;
    }

    template <class T>
    int countActive(const std::vector<T*>& pool) const {
        int n = 0;
        for (T* entry : pool)
            if (active(*entry)) ++n;
        return n;
    }
    static bool active(const weave::SceneObject& o) { return o.activeInHierarchy(); }
    static bool active(const weave::Component& c) { return c.sceneObject().activeInHierarchy(); }

    std::vector<GameState> states;
};
