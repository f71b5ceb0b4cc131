#pragma once
// The real gameplay scene with handles on the vehicle and the game controller, and a
// record of what the vehicle shows on the health bar and which effects it plays.

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/GameFixture.h"

class VehicleFixture : public GameFixture {
protected:
    VehicleFixture() {
        healthBarUpdated.subscribe(
            this, [this](float max, float current) { healthBar.emplace_back(max, current); });
        QuillonGames::SoundManager::EffectPlayed.subscribe(
            this, [this](const std::string& name, float) { sounds.push_back(name); });
    }
    ~VehicleFixture() override {
        healthBarUpdated.unsubscribe(this);
        QuillonGames::SoundManager::EffectPlayed.unsubscribe(this);
    }

    /// Loads the scene (title menu, Prepare) and presses Play.
    void startPlaying() {
        startGameplay();
        game().PlayingGame();
    }
    PlayerController& player() { return *PlayerController::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }
    QuillonGames::ScoreManager& scores() { return *QuillonGames::ScoreManager::Instance(); }
    QuillonGames::CoinManager& coins() { return *QuillonGames::CoinManager::Instance(); }
    weave::Transform& vehicle() { return player().transform(); }
    weave::Vec3 position() { return vehicle().position(); }
    /// The vehicle's yaw in (-180, 180], negative to its left.
    float yaw() {
        const float y = vehicle().eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    weave::Material& bodyMaterial() { return player().render->material(); }
    /// Times an effect of this sound was counted as played.
    int played(const QuillonGames::Sound& sound) {
        int n = 0;
        for (const std::string& s : sounds) n += s == sound.clip->name;
        return n;
    }
    QuillonGames::SoundManager& soundService() { return *QuillonGames::SoundManager::Instance(); }
    float dt() { return backend().frameTime(); }

    std::vector<std::pair<float, float>> healthBar;
    std::vector<std::string> sounds;
};
