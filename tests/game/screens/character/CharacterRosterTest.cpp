// The character roster: stored selection, unlocks paid with coins, one roster per app.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FilePrefsStorage.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/records/CoinManager.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"

using QuillonGames::CoinManager;

namespace {

// Runs CharacterManager and CharacterInfo on a headless backend whose preferences live in a
// temporary folder, so each test starts with nothing stored. The constructor builds the coins and
// a three-character roster and runs one frame before the test body. Tests change coins,
// preferences and selection through the live world, then check either that world or the folder,
// which storedOnDisk reads through a second, independent PlayerPrefs.
class CharacterRosterTest : public ::testing::Test {
protected:
    CharacterRosterTest() {
        // A fresh folder per process: the fixture's address repeats across parallel runs
        // under the sanitizer, so it cannot name one.
        std::string tmpl = (std::filesystem::temp_directory_path() / "weave-roster-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder, so the string must be mutable
        // and dir can only be taken from it afterwards.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make " + tmpl);
        dir = tmpl;
        backend = std::make_unique<weave::HeadlessBackend>(60.0f, dir.string());
        coins = world().createObject("Coins")->addComponent<CoinManager>();
        roster = buildRoster();
        backend->step();
    }
    ~CharacterRosterTest() override {
        // The backend goes first: members are destroyed only after this body, so without the reset
        // the folder would vanish under a live backend.
        backend.reset();
        std::filesystem::remove_all(dir);
    }
    weave::World& world() { return backend->world(); }

    /// Three characters: a free one and two for sale, named in mixed case.
    CharacterManager* buildRoster() {
        weave::SceneObject* obj = world().createObject("Roster");
        // Kept inactive while the names, prices and list are filled in, so activation finds a
        // complete roster. The upper-casing depends on this, as each name is assigned after its
        // component is added.
        obj->setActive(false);
        auto* manager = obj->addComponent<CharacterManager>();
        const char* names[] = {"Starter", "Racer", "Truck"};
        for (int i = 0; i < 3; ++i) {
            weave::SceneObject* c = world().createObject(names[i], &obj->transform());
            auto* info = c->addComponent<CharacterInfo>();
            info->characterName = names[i];
            // Prices come out as 0, 100 and 200, and the coin amounts in the tests are chosen
            // around them.
            info->characterPrice = 100 * i;
            info->isFree = i == 0;
            manager->characters.push_back(c);
        }
        // When a roster already exists, the new manager is marked destroyed by the time this
        // returns, so callers may get a pointer to a destroyed component.
        obj->setActive(true);
        return manager;
    }
    CharacterInfo& info(int i) {
        return *roster->characters[static_cast<size_t>(i)]->getComponent<CharacterInfo>();
    }
    /// What a fresh launch would read from disk now.
    int storedOnDisk(const std::string& key) {
        weave::Log log;
        log.setEcho(false);
        weave::PlayerPrefs fresh(std::make_unique<weave::FilePrefsStorage>(dir.string()), log);
        // The default of -1 tells a key that never reached the disk from a stored 0.
        return fresh.GetInt(key, -1);
    }

    std::filesystem::path dir;
    std::unique_ptr<weave::HeadlessBackend> backend;
    // Both raw pointers refer to components owned by the world and dangle once the backend is
    // reset.
    CoinManager* coins = nullptr;
    CharacterManager* roster = nullptr;
};

TEST_F(CharacterRosterTest, FreshInstallSelectsTheFirstAndLocksAllButTheFree) {
    EXPECT_EQ(roster->SelectedIndex(), 0);
    EXPECT_TRUE(info(0).IsUnlocked());
    EXPECT_FALSE(info(1).IsUnlocked());
    EXPECT_FALSE(info(2).IsUnlocked());
}

TEST_F(CharacterRosterTest, NamesAreUpperCasedOnCreationAndServeAsUnlockKeys) {
    EXPECT_EQ(info(1).characterName, "RACER");
    coins->SetCoins(100);
    ASSERT_TRUE(info(1).Unlock());
    EXPECT_EQ(world().prefs().GetInt("RACER"), 1);
    EXPECT_FALSE(world().prefs().HasKey("Racer"));
}

TEST_F(CharacterRosterTest, UnlockWithExactlyEnoughCoinsStoresTheFlagAndEmptiesTheBalance) {
    coins->SetCoins(200);
    EXPECT_TRUE(info(2).Unlock());
    EXPECT_EQ(coins->Coins(), 0);
    EXPECT_TRUE(info(2).IsUnlocked());
    // No frame runs between Unlock and this read, so the flag must be written to disk within the
    // call itself.
    EXPECT_EQ(storedOnDisk("TRUCK"), 1) << "the unlock is flushed at once";
}

TEST_F(CharacterRosterTest, UnlockWithTooFewCoinsChangesNothing) {
    // One coin short of the price of 200.
    coins->SetCoins(199);
    EXPECT_FALSE(info(2).Unlock());
    EXPECT_EQ(coins->Coins(), 199);
    // HasKey rather than GetInt, so that even a stored 0 would count as a change.
    EXPECT_FALSE(world().prefs().HasKey("TRUCK"));
}

TEST_F(CharacterRosterTest, FreeOrAlreadyUnlockedCharactersCostNothing) {
    coins->SetCoins(150);
    EXPECT_TRUE(info(0).Unlock());
    EXPECT_FALSE(world().prefs().HasKey("STARTER"));
    // Setting the flag directly makes the truck owned without paying, so the Unlock below must
    // leave all 150 coins alone.
    world().prefs().SetInt("TRUCK", 1);
    EXPECT_TRUE(info(2).Unlock());
    EXPECT_EQ(coins->Coins(), 150);
}

TEST_F(CharacterRosterTest, OnlyAStoredOneCountsAsUnlocked) {
    // Any other non-zero value still means locked, so the purchase goes ahead, overwrites the 2
    // with 1 and leaves 120 - 100 = 20 coins.
    world().prefs().SetInt("RACER", 2);
    EXPECT_FALSE(info(1).IsUnlocked());
    coins->SetCoins(120);
    EXPECT_TRUE(info(1).Unlock());
    EXPECT_EQ(world().prefs().GetInt("RACER"), 1);
    EXPECT_EQ(coins->Coins(), 20);
}

TEST_F(CharacterRosterTest, SelectionIsStoredAndFlushedWithoutARangeCheck) {
    // Valid indices are 0 to 2, so 3 is one past the end and must still be stored as given;
    // ClampedIndex is what brings it back to 2.
    roster->SelectedIndex(3);
    EXPECT_EQ(roster->SelectedIndex(), 3);
    EXPECT_EQ(storedOnDisk("QUILLON_CURRENT_CHARACTER"), 3);
}

TEST_F(CharacterRosterTest, ReadersClampTheSelectionIntoTheRoster) {
    EXPECT_EQ(roster->ClampedIndex(3), 2);
    EXPECT_EQ(roster->ClampedIndex(-4), 0);
    EXPECT_EQ(roster->ClampedIndex(1), 1);
}

TEST_F(CharacterRosterTest, ASecondRosterRemovesItselfAndItsCharacters) {
    weave::SceneObject* firstCharacter = roster->characters[0];
    CharacterManager* second = buildRoster();
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(CharacterManager::Instance(), roster);
    EXPECT_EQ(roster->characters[0], firstCharacter);
    EXPECT_TRUE(roster->sceneObject().dontDestroyOnLoad());
}

TEST_F(CharacterRosterTest, CloneKeepsItsOwnTrailAnchors) {
    weave::SceneObject* original = roster->characters[1];
    weave::SceneObject* anchor = world().createObject("LeftTrail", &original->transform());
    anchor->transform().setLocalPosition({-0.6f, 0.5f, -2});
    info(1).leftTrail = &anchor->transform();
    weave::SceneObject* copy = world().clone(*original, {10, 0, 0}, weave::Quat::identity());
    copy->setActive(true);
    auto* copied = copy->getComponent<CharacterInfo>();
    ASSERT_NE(copied->leftTrail, nullptr);
    // The pointer must be remapped to the copy's own child; a plain copy would leave it on the
    // original's anchor. child(0) works because the anchor is the character's only child here.
    EXPECT_EQ(&copied->leftTrail->sceneObject(), &copy->transform().child(0)->sceneObject());
    EXPECT_EQ(copied->characterName, "RACER");
    EXPECT_EQ(copied->rightTrail, nullptr);
}

}  // namespace
