#pragma once
// The game's three scenes, built in code: "Gameplay" (the run and its menus), "Character"
// (the vehicle selection screen) and "Upgrade" (the upgrade screen).

#include <functional>
#include <vector>

namespace weave {
class World;
}

/// Registers the builders of the scenes in SceneList.h with the world. "Gameplay" is built
/// in the steps of GameplaySteps.h; a scene that is one screen is built by that screen's
/// layout file (game/screens/NAME/).
void registerScenes(weave::World& world);
/// Starts the game on `world`: its scenes registered and "Gameplay" loaded at once, so the
/// next frame is the game's first. Every way of playing (window, page, sim, bench) starts
/// here, and so do the tests that play from the game's start.
void startGame(weave::World& world);
/// startGame() as steps to run in order with no frame between them (the scenes are
/// registered at once): a start that lets the page answer taps between its tasks gives each
/// step a task of its own.
std::vector<std::function<void()>> startGameSteps(weave::World& world);

/// Adds what every scene shares in how it is drawn: the render settings with the sky's top
/// colour and where icon images find their pictures.
void addSceneLook(weave::World& world);
