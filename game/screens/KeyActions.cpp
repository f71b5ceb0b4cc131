#include "game/screens/KeyActions.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/UIManager.h"

namespace {

/// Presses a button as a tap would, sound included; false when it cannot take the press.
bool press(weave::World& world, const char* name) {
    std::string why;
    if (weave::Button::clickByName(world, name, &why)) return true;
    world.log().info(std::string("back: ") + why);
    return false;
}

// Non-null only when both managers exist and the state is Playing. A paused run still counts,
// since the pause is a flag of UIManager.
UIManager* runInPlay() {
    GameManager* game = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!game || !ui || game->GameState() != GameState::Playing) return nullptr;
    return ui;
}

}  // namespace

BackResult pressBack(weave::World& world) {
    // Back closes a replay; it never reaches the run being replayed.
    if (world.replay().playing()) {
        world.replay().finish();
        return BackResult::Handled;
    }
    const std::string& scene = world.activeSceneName();
    if (scene == "Character" || scene == "Upgrade" || scene == "Records") {
        press(world, "backBtn");
        return BackResult::Handled;
    }
    GameManager* game = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (scene != "Gameplay" || !game || !ui) return BackResult::Ignored;
    switch (game->GameState()) {
        case GameState::Playing: togglePause(world); return BackResult::Handled;
        case GameState::Revive: return BackResult::Ignored;
        case GameState::Prepare:
        case GameState::GameOver:
            // The settings group's own back button closes it, as a tap on it would.
            if (ui->SettingsOpen() && press(world, "backBtn")) return BackResult::Handled;
            return BackResult::Leave;
    }
    return BackResult::Ignored;
}

void togglePause(weave::World& world) {
    UIManager* ui = runInPlay();
    if (world.replay().playing() && !world.replay().replayingPause()) return;
    if (!ui) return;
    press(world, ui->IsPaused() ? "resumeBtn" : "pauseBtn");
}

void pauseRun(weave::World& world) {
    if (world.replay().playing()) return;
    UIManager* ui = runInPlay();
    if (ui && !ui->IsPaused()) ui->PauseBtn();
}
