#include "app/desktop/BackKey.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/gameflow/GameManager.h"

void pressBack(weave::World& world, const std::function<void()>& quit) {
    const std::string& scene = world.activeSceneName();
    if (scene == "Character" || scene == "Upgrade") {
        std::string why;
        if (!weave::Button::clickByName(world, "backBtn", &why)) world.log().info("Escape: " + why);
        return;
    }
    GameManager* game = GameManager::Instance();
    if (scene != "Gameplay" || !game) return;
    if (game->GameState() == GameState::Prepare || game->GameState() == GameState::GameOver) quit();
}
