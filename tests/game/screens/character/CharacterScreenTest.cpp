// The character carousel through the real "Character" scene, dragged with pointer pixels.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/records/CoinManager.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"
#include "game/screens/character/CharacterScroller.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using namespace screenprobe;
using QuillonGames::CoinManager;

namespace {

// Drives the character carousel in its real scene by queuing pointer events and stepping frames,
// then reads back row positions, buttons, labels and stored preferences. A test normally calls
// enter first, which stores a selection, loads the scene and points scroller at the new instance.
// drag leaves the pointer down, so the snap to a character begins only after release. The roster
// is reached through CharacterManager::Instance(), which is available before the Character scene
// is loaded.
class CharacterScreen : public GameFixture {
protected:
    // Gameplay comes up first because several tests read the roster or set coins through the
    // singletons before they call enter.
    void SetUp() override { startGameplay(); }
    void enter(int storedSelection) {
        // Stored before the load, since the screen picks its opening character from this key.
        world.prefs().SetInt(CharacterManager::Selected_Character_Key, storedSelection);
        world.loadSceneNow("Character");
        step();
        // Fetched again on every entry, because a pointer from an earlier load belongs to a scene
        // that has been replaced.
        scroller = object(world, "CharacterScroller")->getComponent<CharacterScroller>();
    }
    int rosterSize() { return static_cast<int>(CharacterManager::Instance()->characters.size()); }
    const CharacterInfo& info(int i) {
        return *CharacterManager::Instance()
                    ->characters[static_cast<size_t>(i)]
                    ->getComponent<CharacterInfo>();
    }
    int currentIndex() {
        return scroller->currentCharacter->getComponent<CharacterInfo>()->characterSequenceNumber;
    }
    std::vector<float> rowX() {
        std::vector<float> xs;
        for (auto& c : scroller->listCharacter) xs.push_back(c->transform().position().x);
        return xs;
    }
    /// A press at `x` pixels, then moves by `dx` each frame, `frames` times.
    void drag(float x, float dx, int frames) {
        // The height stays at 900 throughout, so the movement is purely sideways. The press takes
        // a frame of its own, making frames + 1 steps in total.
        world.input().queueDown({x, 900});
        step();
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the starting x, so drag(300, 30, 8) ends at pixel
            // 540.
            world.input().queueMove({x + dx * float(i), 900});
            step();
        }
    }
    void release() {
        world.input().queueUp();
        step();
    }

    CharacterScroller* scroller = nullptr;
};

TEST_F(CharacterScreen, OpensCentredOnTheStoredSelectionClampedToTheRoster) {
    ASSERT_GE(rosterSize(), 5);
    struct Case {
        int stored, opened;
    };
    // A stored 7 opens the last character only while the roster has at most eight; a longer one
    // needs a larger number here.
    for (Case c : {Case{7, rosterSize() - 1}, Case{-2, 0}, Case{2, 2}}) {
        enter(c.stored);
        EXPECT_EQ(currentIndex(), c.opened) << "stored " << c.stored;
        std::vector<float> xs = rowX();
        ASSERT_EQ(static_cast<int>(xs.size()), rosterSize());
        // Characters stand 10 units apart with the opened one at 0, so opening on 2 puts the row
        // at -20, -10, 0, 10 and so on.
        for (int i = 0; i < rosterSize(); ++i) EXPECT_FLOAT_EQ(xs[size_t(i)], 10.0f * float(i - c.opened));
        EXPECT_EQ(world.prefs().GetInt(CharacterManager::Selected_Character_Key), c.stored)
            << "opening never rewrites the selection";
    }
}

TEST_F(CharacterScreen, RowMovesOnlyFromFivePixelsSideways) {
    enter(2);
    std::vector<float> start = rowX();
    // The pointer is held for five more frames and half a second passes after release, so a late
    // move or a snap would also show up in the exact comparison.
    drag(540, 4, 1);
    step(5);
    release();
    run(0.5);
    EXPECT_EQ(rowX(), start) << "four pixels is a tap";

    // Five pixels is the smallest drag that counts. The pointer stays down, so the row is read
    // before any snap can pull it back.
    drag(540, 5, 1);
    EXPECT_GT(rowX()[0], start[0]) << "a drag to the right moves the row to +x";
}

TEST_F(CharacterScreen, ReleaseSnapsTheNearestCharacterOntoTheCentreInSnappingTime) {
    enter(2);
    // 30 px per frame: 1,800 px/s, the row at 45 units/s for 8 frames (6 units right).
    drag(300, 30, 8);
    std::vector<float> beforeRelease = rowX();
    // Keeps the signed position of the closest character. After 6 units to the right, character 2
    // stands at 6 and character 1 at -4, so 1 is nearest.
    float nearestX = 1e9f;
    int nearest = -1;
    for (int i = 0; i < int(beforeRelease.size()); ++i)
        if (std::fabs(beforeRelease[size_t(i)]) < std::fabs(nearestX)) {
            nearestX = beforeRelease[size_t(i)];
            nearest = i;
        }
    // Half a space is 5 units; a shorter drag would snap back to 2 and the test would not show a
    // change of character.
    ASSERT_NE(nearest, 2) << "the drag should carry the row past half a space";

    release();
    EXPECT_EQ(currentIndex(), nearest);
    // Sampled partway through the snap: the character must be closer than at release but not there
    // yet, which rules out an instant jump.
    run(0.15);
    float halfWay = rowX()[size_t(nearest)];
    EXPECT_GT(std::fabs(halfWay), 0.1f);
    EXPECT_LT(std::fabs(halfWay), std::fabs(nearestX));
    // Brings the time since release to about 0.32 seconds, by which the whole row must rest at
    // multiples of 10 around the new centre.
    run(0.17);
    std::vector<float> rested = rowX();
    EXPECT_NEAR(rested[size_t(nearest)], 0.0f, 1e-4f);
    for (int i = 0; i < rosterSize(); ++i) EXPECT_NEAR(rested[size_t(i)], 10.0f * float(i - nearest), 1e-3f);
    run(0.5);
    EXPECT_EQ(rowX(), rested) << "a snap never overshoots or keeps moving";
}

TEST_F(CharacterScreen, DragTurnsTheCharacterBackAndTheSnapStartsItTurningAgain) {
    enter(2);
    // Holds on to this character's transform so the check after the snap can prove that the same
    // one is still current.
    weave::Transform& current = scroller->currentCharacter->transform();
    // Half a second at 50 degrees a second is 25 degrees, which leaves some margin over the 20
    // checked below.
    run(0.5);
    float turned = current.eulerAngles().y;
    EXPECT_GT(turned, scroller->originalAngles.y + 20) << "turning at 50 degrees a second";

    // A short drag that snaps back to the same character.
    drag(540, 6, 1);
    EXPECT_FALSE(scroller->isCurrentCharRotating);
    release();
    // Longer than the snap, so the character is already turning again when its angle is read.
    // Without the return to rest, the angle would not have dropped below the earlier one.
    run(0.6);
    EXPECT_EQ(&scroller->currentCharacter->transform(), &current);
    EXPECT_TRUE(scroller->isCurrentCharRotating);
    float restarted = current.eulerAngles().y;
    EXPECT_LT(restarted, turned) << "eased back to rest before turning again";
    run(0.2);
    // Expects 10 degrees in 0.2 seconds; the tolerance of 1.5 covers a frame or so of timing
    // difference.
    EXPECT_NEAR(current.eulerAngles().y - restarted, 50 * 0.2f, 1.5f);
}

TEST_F(CharacterScreen, ButtonsFollowTheBalanceUntilADragEndsOnTheSameCharacter) {
    int locked = -1;
    // Stops at the first character that must be bought. The price has to be above zero so that
    // price - 1 is a valid balance one coin short.
    for (int i = 0; i < rosterSize() && locked < 0; ++i)
        if (!info(i).isFree && info(i).characterPrice > 0) locked = i;
    ASSERT_GE(locked, 0) << "the roster has a paid character";
    int price = info(locked).characterPrice;

    CoinManager::Instance()->SetCoins(price - 1);
    enter(locked);
    EXPECT_FALSE(shown(world, "unlockBtn"));
    CoinManager::Instance()->SetCoins(price);
    step();
    EXPECT_TRUE(shown(world, "unlockBtn")) << "no drag has ended yet: refreshed every frame";

    // Six pixels is enough to count as a drag but far too little to reach a neighbour, so the snap
    // ends on the same character.
    drag(540, 6, 1);
    release();
    run(0.5);
    ASSERT_EQ(currentIndex(), locked);
    // The balance no longer covers the price, yet the button stays: after such a snap the
    // per-frame refresh no longer follows the coins.
    CoinManager::Instance()->SetCoins(price - 1);
    step();
    EXPECT_TRUE(shown(world, "unlockBtn")) << "a snap back to the same character leaves them";
}

TEST_F(CharacterScreen, NearestTieGoesToTheEarlierCharacter) {
    enter(0);
    // Puts the first two characters at -5 and 5, equally far from the centre, and the rest further
    // out. No frame runs before the query, so the scroller cannot move them.
    for (size_t i = 0; i < scroller->listCharacter.size(); ++i)
        scroller->listCharacter[i]->transform().setPosition({-5.0f + 10.0f * float(i), 0, 0});
    EXPECT_EQ(scroller->GetNearestCharacter(), scroller->listCharacter[0].get());
}

TEST_F(CharacterScreen, SelectStoresTheShownIndexAndReturnsToGameplay) {
    std::string key = info(2).characterName;
    // Unlock flags are stored under the upper-cased name, so the key is converted here whichever
    // case the name holds. The unsigned char cast matters because toupper is undefined for
    // negative values.
    for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    world.prefs().SetInt(key, 1);
    enter(2);
    EXPECT_TRUE(shown(world, "selectBtn"));
    // Resets the stored selection after opening on 2, so reading 2 below proves that the press
    // wrote it.
    world.prefs().SetInt(CharacterManager::Selected_Character_Key, 0);
    press(world, "selectBtn");
    EXPECT_EQ(CharacterManager::Instance()->SelectedIndex(), 2);
    // The selection is stored during the click, but the scene change is checked only after a frame
    // has run.
    step();
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
}

TEST_F(CharacterScreen, BackLeavesTheSelectionAsStored) {
    enter(3);
    press(world, "backBtn");
    step();
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
    EXPECT_EQ(CharacterManager::Instance()->SelectedIndex(), 3);
}

TEST_F(CharacterScreen, LockedCharacterUnlocksWithExactlyItsPrice) {
    int locked = -1;
    for (int i = 0; i < rosterSize() && locked < 0; ++i)
        if (!info(i).isFree && info(i).characterPrice > 0) locked = i;
    ASSERT_GE(locked, 0) << "the roster has a paid character";
    int price = info(locked).characterPrice;

    CoinManager::Instance()->SetCoins(price - 1);
    enter(locked);
    EXPECT_TRUE(shown(world, "characterPriceUI"));
    EXPECT_EQ(text(world, "characterPriceTxt"), std::to_string(price));
    EXPECT_FALSE(shown(world, "unlockBtn"));
    EXPECT_FALSE(shown(world, "selectBtn"));

    CoinManager::Instance()->SetCoins(price);
    // The buttons pick up the new balance on the next frame; without this step the unlock button
    // would still be hidden.
    step();
    EXPECT_TRUE(shown(world, "unlockBtn"));
    EXPECT_TRUE(scroller->unlockButton->interactable);
    press(world, "unlockBtn");
    EXPECT_EQ(CoinManager::Instance()->Coins(), 0);
    // No frame runs after the press, so the click itself must swap the unlock button for the
    // select button.
    EXPECT_FALSE(shown(world, "unlockBtn"));
    EXPECT_TRUE(shown(world, "selectBtn"));
    std::vector<weave::MeshRenderer*> renderers;
    scroller->currentCharacter->getComponentsInChildren(renderers);
    // With no renderers the loop below would pass without checking anything.
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers) EXPECT_EQ(r->material().color, scroller->unlockColor);
}

}  // namespace

// A script's click on the scene's first frame, before any Start, as `weave sim` and `weave
// play --script` give it: nothing runs until the frame, then the click lands.
TEST_F(CharacterScreen, AClickBeforeTheFirstFrameWaitsForIt) {
    // A large balance lets a locked character be bought, so the opened character should offer
    // either unlock or select.
    CoinManager::Instance()->currentCoins = 100000;
    // Loaded without a step, unlike enter, to keep the scene in its state before the first frame.
    world.loadSceneNow("Character");
    for (const char* name : {"unlockBtn", "selectBtn", "backBtn"}) {
        std::string why;
        EXPECT_FALSE(weave::Button::clickByName(world, name, &why)) << name;
        // All three clicks are refused at this point, but only a button due to start on the next
        // frame must give the first frame as the reason.
        if (weave::Button::startsNextFrame(world, name)) {
            EXPECT_NE(why.find("first frame"), std::string::npos) << why;
        }
    }
    // Which of the two is waiting depends on whether the opened character is locked, so either
    // will do.
    EXPECT_TRUE(weave::Button::startsNextFrame(world, "unlockBtn") ||
                weave::Button::startsNextFrame(world, "selectBtn"));
    step();
    EXPECT_FALSE(weave::Button::startsNextFrame(world, "unlockBtn"));
    EXPECT_FALSE(weave::Button::startsNextFrame(world, "selectBtn"));
    // The select button is clicked only if the unlock button refuses, so at most one click lands.
    EXPECT_TRUE(weave::Button::clickByName(world, "unlockBtn") ||
                weave::Button::clickByName(world, "selectBtn"));
}

// The row follows the finger the same way on any screen: a drag of a third of the screen's
// width moves one vehicle along, towards where the finger went, at any pixel ratio.
TEST_F(CharacterScreen, AThirdOfTheScreenDraggedMovesOneVehicleTheFingersWayAtAnyPixelRatio) {
    struct Case {
        int width, height;
        float towards;
    };
    // The first two sizes have the same shape at three times the pixels (390 x 3 = 1170, 844 x 3 =
    // 2532), so a drag measured in raw pixels would behave differently between them.
    for (Case c : {Case{390, 844, -1}, Case{1170, 2532, -1}, Case{1170, 2532, 1}, Case{1080, 1920, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.towards < 0 ? " left" : " right"));
        // The size is set before entering, so the scene opens with it already in place.
        platform().width = c.width;
        platform().height = c.height;
        enter(2);
        const float third = static_cast<float>(c.width) / 3;
        const float centre = scroller->currentCharacter->transform().position().x;
        const weave::Camera& camera = *weave::Camera::main(world);
        const weave::Vec3 at = scroller->characterPosition;
        EXPECT_GT(camera.WorldToViewportPoint(at + weave::Vec3{1, 0, 0}).x, camera.WorldToViewportPoint(at).x)
            << "world +x is screen right";
        const int frames = 20;
        // Starts mid-screen so the whole path stays on it: at width 390 going left, the finger
        // moves from 195 to 65 in steps of 6.5 pixels.
        drag(static_cast<float>(c.width) / 2, c.towards * third / frames, frames);
        const float moved = scroller->currentCharacter->transform().position().x - centre;
        // Multiplying by the direction makes movement the finger's way positive for both left and
        // right.
        EXPECT_GT(moved * c.towards, 0) << "the row goes the finger's way";
        release();
        run(0.5);
        // The finger went left, so the vehicle to the right comes to the middle, and the other way.
        EXPECT_EQ(currentIndex(), 2 - static_cast<int>(c.towards));
    }
}

TEST_F(CharacterScreen, TheCurrentVehiclesNameStandsUnderItAndACoinByTheBalance) {
    enter(1);
    EXPECT_EQ(text(world, "carNameTxt"), info(1).characterName);
    EXPECT_TRUE(shown(world, "totalCoinsIcon"));
    // At 30 pixels a frame the row moves 45 units a second, so 12 frames carry it about 9 units
    // left. Character 2 goes from 10 to about 1 and is the nearest at release.
    drag(540, -30, 12);
    release();
    run(0.5);
    ASSERT_EQ(currentIndex(), 2);
    EXPECT_EQ(text(world, "carNameTxt"), info(2).characterName);
}
