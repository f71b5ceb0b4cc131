// The character roster: a CharacterManager whose children are the characters, one for each
// row of the characters' table, so that they survive scene loads with it. The characters
// rest inactive; the vehicle copies its look from the selected one and the character screen
// clones them for display.

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Art.h"
#include "game/scenes/CharacterTable.h"
#include "game/scenes/GameplaySteps.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"

namespace {

weave::SceneObject* addCharacter(weave::World& world, weave::Transform& roster, int index,
                                 const CharacterRow& row) {
    weave::SceneObject* character = world.createObject(row.name, &roster);
    const art::Look look = art::car(art::cacheOf(world), row.look);

    auto material = std::make_shared<weave::Material>();
    material->name = std::string(row.name) + " body";
    material->color = weave::Color::white();
    material->mainTexture = look.texture;
    auto* renderer = character->addComponent<weave::MeshRenderer>();
    renderer->mesh = look.mesh;
    renderer->setSharedMaterial(material);

    weave::SceneObject* left = world.createObject("LeftTrail", &character->transform());
    left->transform().setLocalPosition(art::carTrailAnchor(row.look.shape, true));
    weave::SceneObject* right = world.createObject("RightTrail", &character->transform());
    right->transform().setLocalPosition(art::carTrailAnchor(row.look.shape, false));

    auto* info = character->addComponent<CharacterInfo>();
    info->characterSequenceNumber = index;
    info->characterName = row.name;
    info->characterPrice = row.price;
    info->isFree = row.isFree;
    info->leftTrail = &left->transform();
    info->rightTrail = &right->transform();
    return character;
}

}  // namespace

void addRosterService(weave::World& world) {
    // Built inactive and woken complete: a second roster (the scene loaded again) removes
    // itself, characters and all, in its manager's first call.
    weave::SceneObject* roster = world.createObject("CharacterManager");
    roster->setActive(false);
    auto* manager = roster->addComponent<CharacterManager>();
    int index = 0;
    for (const CharacterRow& row : kCharacterTable) {
        weave::SceneObject* character = addCharacter(world, roster->transform(), index++, row);
        character->setActive(false);
        manager->characters.push_back(character);
    }
    roster->setActive(true);
}
