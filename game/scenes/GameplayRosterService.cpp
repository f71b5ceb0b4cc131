// The character roster: a CharacterManager whose children are the characters, so that they
// survive scene loads with it. The characters rest inactive; the vehicle copies its look
// from the selected one and the character screen clones them for display.

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Art.h"
#include "game/scenes/GameplaySteps.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"

namespace {

struct CharacterEntry {
    /// Also the unlock key; must not equal another preference key.
    const char* name;
    int price;
    bool isFree;
};

// In roster order; entry i wears art::characterLook(i).
constexpr CharacterEntry kRoster[] = {
    {"HATCHBACK", 0, true}, {"ROADSTER", 100, false}, {"PICKUP", 250, false},
    {"VAN", 400, false},    {"MUSCLE", 600, false},   {"RALLY", 900, false},
};

weave::SceneObject* addCharacter(weave::World& world, weave::Transform& roster, int index,
                                 const CharacterEntry& entry) {
    weave::SceneObject* character = world.createObject(entry.name, &roster);
    const int lookIndex = index % art::characterLookCount();
    const art::Look look = art::characterLook(lookIndex);

    auto material = std::make_shared<weave::Material>();
    material->name = std::string(entry.name) + " body";
    material->color = weave::Color::white();
    material->mainTexture = look.texture;
    auto* renderer = character->addComponent<weave::MeshRenderer>();
    renderer->mesh = look.mesh;
    renderer->setSharedMaterial(material);

    weave::SceneObject* left = world.createObject("LeftTrail", &character->transform());
    left->transform().setLocalPosition(art::characterTrailAnchor(lookIndex, true));
    weave::SceneObject* right = world.createObject("RightTrail", &character->transform());
    right->transform().setLocalPosition(art::characterTrailAnchor(lookIndex, false));

    auto* info = character->addComponent<CharacterInfo>();
    info->characterSequenceNumber = index;
    info->characterName = entry.name;
    info->characterPrice = entry.price;
    info->isFree = entry.isFree;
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
    for (const CharacterEntry& entry : kRoster) {
        weave::SceneObject* character = addCharacter(world, roster->transform(), index++, entry);
        character->setActive(false);
        manager->characters.push_back(character);
    }
    roster->setActive(true);
}
