// The vehicle wears the selected character of the real roster, and the roster outlives the
// gameplay scene.

#include "engine/physics/MeshCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Art.h"
#include "game/scenes/CharacterTable.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/GameFixture.h"

namespace {

// Starts the real gameplay scene and compares what the vehicle wears with the roster entry it
// should come from. The roster is checked against the character table first, then the vehicle
// against the roster, so the table is the root of what is expected. The accessors dereference the
// singletons on each call, so a test calls startGameplay before using them. A selection is written
// to the prefs before that start, and the last test loads the scene again to see that the roster
// persists.
class VehicleLookTest : public GameFixture {
protected:
    CharacterManager& roster() { return *CharacterManager::Instance(); }
    PlayerController& player() { return *PlayerController::Instance(); }
    weave::SceneObject& character(size_t i) { return *roster().characters[i]; }
};

// Each roster entry is its own row of the table: name, price, free flag, car and anchors.
TEST_F(VehicleLookTest, TheRosterHasOneDistinctCharacterForEachRowAndOneFree) {
    startGameplay();
    // The loop indexes the roster and the table with the same i, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(roster().characters.size(), kCharacterTable.size());
    ASSERT_GE(roster().characters.size(), 5u);
    int free = 0;
    for (size_t i = 0; i < roster().characters.size(); ++i) {
        const CharacterRow& row = kCharacterTable[i];
        auto* info = character(i).getComponent<CharacterInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->characterSequenceNumber, static_cast<int>(i));
        EXPECT_EQ(info->characterName, row.name);
        EXPECT_EQ(info->characterPrice, row.price);
        EXPECT_EQ(info->isFree, row.isFree);
        // Both sides go through the same world's art cache, so an equal mesh shows the character
        // was built from its own row's look.
        EXPECT_EQ(character(i).getComponent<weave::MeshRenderer>()->mesh,
                  art::car(art::cacheOf(world), row.look).mesh);
        free += info->isFree;
        ASSERT_TRUE(info->leftTrail && info->rightTrail);
        EXPECT_EQ(info->leftTrail->localPosition(), art::carTrailAnchor(row.look.shape, true));
        EXPECT_EQ(info->rightTrail->localPosition(), art::carTrailAnchor(row.look.shape, false));
        EXPECT_FALSE(character(i).activeSelf()) << "characters rest out of the scene's way";
        // Looks back at earlier entries only, so each pair is compared once: i = 3 is checked
        // against 0, 1 and 2.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(character(i).getComponent<weave::MeshRenderer>()->mesh,
                      character(j).getComponent<weave::MeshRenderer>()->mesh);
            EXPECT_NE(info->characterName, character(j).getComponent<CharacterInfo>()->characterName);
        }
    }
    EXPECT_EQ(free, 1);
}

struct SelectionCase {
    int stored;
    int worn;
};

class VehicleSelectionTest : public VehicleLookTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(VehicleSelectionTest, TheVehicleWearsTheSelectedCharacterClampedIntoTheRoster) {
    world.prefs().SetInt("QUILLON_CURRENT_CHARACTER", GetParam().stored);
    startGameplay();
    const int last = static_cast<int>(roster().characters.size()) - 1;
    // With a roster of five, worn -1 becomes index 4, which is what a stored 99 must be clamped
    // to; other values are used as they are.
    const size_t worn = static_cast<size_t>(GetParam().worn < 0 ? last : GetParam().worn);
    auto* look = character(worn).getComponent<weave::MeshRenderer>();
    auto* info = character(worn).getComponent<CharacterInfo>();
    EXPECT_EQ(player().render->mesh, look->mesh);
    EXPECT_EQ(player().meshCollider->sharedMesh, look->mesh);
    EXPECT_EQ(player().mainTexture, look->sharedMaterial()->mainTexture);
    EXPECT_EQ(player().leftTrailTrans->localPosition(), info->leftTrail->localPosition());
    EXPECT_EQ(player().rightTrailTrans->localPosition(), info->rightTrail->localPosition());
    // SelectedIndex returns the raw stored number, here even 99 or -3, so code that indexes the
    // roster with it has to clamp first.
    EXPECT_EQ(roster().SelectedIndex(), GetParam().stored) << "readers clamp, the store keeps its value";
}

// worn -1 stands for the last character.
INSTANTIATE_TEST_SUITE_P(StoredSelections, VehicleSelectionTest,
                         ::testing::Values(SelectionCase{0, 0}, SelectionCase{2, 2}, SelectionCase{99, -1},
                                           SelectionCase{-3, 0}));

TEST_F(VehicleLookTest, FlashingTheVehicleLeavesTheCharacterAlone) {
    startGameplay();
    auto* look = character(0).getComponent<weave::MeshRenderer>();
    const weave::Color before = look->sharedMaterial()->color;
    // Writes through material() must stay with the vehicle's renderer. If they reached the
    // character's shared material, a flash would blacken the character as well.
    player().render->material().color = weave::Color::black();
    player().render->material().mainTexture = nullptr;
    EXPECT_EQ(look->sharedMaterial()->color, before);
    EXPECT_TRUE(look->sharedMaterial()->mainTexture);
}

TEST_F(VehicleLookTest, TheRosterAndItsCharactersSurviveSceneLoads) {
    startGameplay();
    CharacterManager* first = &roster();
    std::vector<weave::SceneObject*> characters = first->characters;
    // Equal raw pointers would not show that the objects still exist, so these references are
    // tested for life after the load.
    std::vector<weave::Ref<weave::SceneObject>> alive(characters.begin(), characters.end());
    world.loadScene("Gameplay");
    step(2);
    EXPECT_EQ(CharacterManager::Instance(), first);
    EXPECT_EQ(roster().characters, characters);
    for (auto& c : alive) EXPECT_TRUE(c);
    int rosters = 0;
    // Each object holding a manager adds 1, so a second roster left by the reload would give 2.
    world.forEachObject(
        [&](weave::SceneObject& o) { rosters += o.getComponent<CharacterManager>() != nullptr; });
    EXPECT_EQ(rosters, 1) << "the new load's copy removed itself";
}

}  // namespace
