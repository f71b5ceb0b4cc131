/*
 * Runs the carousel as a per-frame pointer handler plus routines for snapping, turning and turning
 * back to rest. Start clones the roster around the stored selection. A drag then moves the whole
 * row, and its release picks the nearest clone as currentCharacter and starts the snap, which sets
 * the turn going again when it ends. Price, buttons and the Unlock and Select handlers all read
 * currentCharacter, which after set-up changes only at that release. The roster, coin and sound
 * managers must exist before this runs, and the row must be set up before the first Update.
 */
#include "game/screens/character/CharacterScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label3D.h"
#include "game/records/CoinManager.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"
#include "game/screens/kit/NumberText.h"
#include "game/services/SoundManager.h"

using QuillonGames::CoinManager;
using QuillonGames::SoundManager;

namespace {
/// Degrees per second, measured on y, of the turn back to the rest orientation.
constexpr float kResetTurnSpeed = 180;

weave::Vec3 lerp(weave::Vec3 a, weave::Vec3 b, float t) {
    return {weave::lerp(a.x, b.x, t), weave::lerp(a.y, b.y, t), weave::lerp(a.z, b.z, t)};
}

/// Units across the screen's shorter side that pointer travel is measured in: the layout's own,
/// so that a drag of a third of the screen is the same drag on any pixel ratio and window size.
constexpr float kDragUnitsAcross = 1080;

// Takes a pointer to the SoundManager member, so callers name the sound and the instance is looked
// up at the moment of playing.
void playSound(QuillonGames::Sound SoundManager::*which) {
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->*which, true, 1);
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------

void CharacterScroller::Start() { setUpRow(); }

void CharacterScroller::setUpRow() {
    CharacterManager* roster = CharacterManager::Instance();
    int n = static_cast<int>(roster->characters.size());
    // The stored index comes back unchecked, so it is clamped before it is used; the roster must
    // hold at least one character here.
    int sel = std::clamp(roster->SelectedIndex(), 0, n - 1);
    for (int i = 0; i < n; ++i) {
        weave::SceneObject* clone = world().clone(*roster->characters[static_cast<size_t>(i)],
                                                  characterPosition, weave::Quat::euler(originalAngles));
        // The roster keeps its characters hidden; the row shows its copies.
        clone->setActive(true);
        // SelectBtn stores this number as the selection, so it has to be the roster index and not
        // the place relative to the centre.
        clone->getComponent<CharacterInfo>()->characterSequenceNumber = i;
        listCharacter.emplace_back(clone);
        // The selected clone lands on the centre and the rest spread out by index: with a spacing
        // of 10 and sel 2, index 0 stands at -20 and index 3 at +10 from it.
        clone->transform().setPosition(characterPosition +
                                       weave::Vec3{spaceBetweenCharacters * float(i - sel), 0, 0});
        // Colours are set once here; UnlockBtn repaints a clone that is unlocked later.
        tint(*clone, isUnlocked(*clone) ? unlockColor : lockedColor);
    }
    currentCharacter = listCharacter[static_cast<size_t>(sel)];
    lastCurrentCharacter = nullptr;
    StartRotateCurrentCharacter();
}

// --- every frame ----------------------------------------------------------------------------------

void CharacterScroller::Update() {
    // The pointer comes first, so that price and buttons already describe the character picked by
    // a release in this same frame.
    followPointer();
    NumberTextBuffer number;
    setLabelText(*totalCoinsTxt, decimalText(CoinManager::Instance()->Coins(), number));
    refreshPrice();
    // Until the first drag ends there is no last character, so this runs every frame.
    if (!(currentCharacter == lastCurrentCharacter)) refreshButtons();
}

void CharacterScroller::followPointer() {
    const weave::Input& input = world().input();
    auto now = static_cast<float>(world().time().time);
    weave::Platform& screen = world().platform();
    const int shorter = std::min(screen.screenWidth(), screen.screenHeight());
    // On a screen 720 pixels across its shorter side this is 1.5, so 240 pixels of drag count as
    // 360 units. A size of zero falls back to raw pixels.
    const float perPixel = shorter > 0 ? kDragUnitsAcross / static_cast<float>(shorter) : 1.0f;
    weave::Vec2 pointer = input.pointerPosition() * perPixel;
    if (input.pointerPressedThisFrame()) {
        firstPos = {pointer.x, pointer.y, 0};
        firstTime = now;
        // Cleared on each press, so a tap that never passes the threshold starts no snap on
        // release.
        isMoving = false;
    } else if (input.pointerHeld()) {
        currentPos = {pointer.x, pointer.y, 0};
        currentTime = now;
        float d = std::fabs(firstPos.x - currentPos.x);
        // Below the threshold firstPos and firstTime stay put, so slow travel adds up over frames
        // until it counts.
        if (d >= thresholdX) {
            isMoving = true;
            // Happens on the first step of a drag only, since stopping clears the flag.
            // currentCharacter is still the one that was turning.
            if (isCurrentCharRotating) StopRotateCurrentCharacter(true);
            weave::Vec3 direction = currentPos.x > firstPos.x ? weave::Vec3::right() : -weave::Vec3::right();
            // While game time stands still the pointer has no speed; dividing by no time
            // would throw the row to infinity.
            float elapsed = currentTime - firstTime;
            float speed = elapsed > 0 ? d / elapsed : 0;
            // With scrollingSpeed 0.25, 20 units in one frame of 0.02 s give a speed of 1000 and a
            // step of 1000 / 10 * 0.25 * 0.02 = 0.5 world units.
            moveRow(direction * (speed / 10) * scrollingSpeed * world().time().deltaTime);
            // The next step is measured from here, so travel already turned into movement is not
            // counted again.
            firstPos = currentPos;
            firstTime = currentTime;
        }
    }
    if (input.pointerReleasedThisFrame() && isMoving) {
        // Must be saved before currentCharacter is replaced. If the same character is nearest
        // again the two become equal and Update stops refreshing the buttons.
        lastCurrentCharacter = currentCharacter;
        currentCharacter = GetNearestCharacter();
        // The signed way the row still has to go: a character 3 units left of the centre gives +3.
        startRoutine(SnappingAndRotating(characterPosition.x - currentCharacter->transform().position().x));
    }
}

void CharacterScroller::refreshPrice() {
    const CharacterInfo* info = currentCharacter->getComponent<CharacterInfo>();
    // Only the free flag hides the price; a paid character shows it even after it has been
    // unlocked.
    if (info->isFree) {
        characterPriceUI->setActive(false);
        return;
    }
    characterPriceUI->setActive(true);
    NumberTextBuffer number;
    setLabelText(*characterPriceTxt, decimalText(info->characterPrice, number));
}

void CharacterScroller::refreshButtons() {
    if (isUnlocked(*currentCharacter)) {
        unlockButton->sceneObject().setActive(false);
        selectButon->sceneObject().setActive(true);
        return;
    }
    selectButon->sceneObject().setActive(false);
    bool affordable =
        CoinManager::Instance()->Coins() >= currentCharacter->getComponent<CharacterInfo>()->characterPrice;
    // When the coins fall short neither button shows, as Select was hidden above.
    unlockButton->sceneObject().setActive(affordable);
    unlockButton->interactable = affordable;
}

// --- the row --------------------------------------------------------------------------------------

void CharacterScroller::moveRow(weave::Vec3 moveVector) {
    // One vector for all clones keeps their spacing intact.
    for (auto& character : listCharacter) MoveAndScaleCharacter(character->transform(), moveVector);
}

void CharacterScroller::MoveAndScaleCharacter(weave::Transform& charTrans, weave::Vec3 moveVector) {
    weave::Vec3 p = charTrans.position() + moveVector;
    // From half a spacing away (5 units at the default 10) a clone is put back on the row's own
    // depth.
    if (std::fabs(p.x - characterPosition.x) >= spaceBetweenCharacters * 0.5f) p.z = characterPosition.z;
    charTrans.setPosition(p);
}

weave::SceneObject* CharacterScroller::GetNearestCharacter() {
    weave::SceneObject* nearest = nullptr;
    float best = 0;
    for (auto& character : listCharacter) {
        float d = std::fabs(character->transform().position().x - characterPosition.x);
        // Strictly nearer only: a tie stays with the earlier character.
        if (!nearest || d < best) {
            nearest = character.get();
            best = d;
        }
    }
    return nearest;
}

weave::Routine CharacterScroller::SnappingAndRotating(float snapDistance) {
    float a = std::fabs(snapDistance);
    float moved = 0;
    // Constant speed chosen so that any distance takes snappingTime: 3 units in 0.3 s is 10 units
    // per second.
    float speed = a / snappingTime;
    float sign = snapDistance / a;
    playSound(&SoundManager::tick);
    while (std::fabs(moved) < a) {
        float remaining = a - std::fabs(moved);
        // Limited to what remains in either direction, so a long frame cannot carry the row past
        // the centre.
        float step = std::clamp(sign * speed * world().time().deltaTime, -remaining, remaining);
        moveRow({step, 0, 0});
        moved += step;
        co_await weave::WaitFrame{};
    }
    // A drag has normally stopped the turn already, so it starts again even when the row snaps
    // back to the same character.
    if (!(currentCharacter == lastCurrentCharacter) || !isCurrentCharRotating) {
        if (rotateCR.valid()) stopRoutine(rotateCR);
        isCurrentCharRotating = false;
        StartRotateCurrentCharacter();
    }
}

// --- turning --------------------------------------------------------------------------------------

void CharacterScroller::StartRotateCurrentCharacter() {
    // Ends the previous turn first; two routines on one character would add up to double speed,
    // and an old one would go on turning the character it was given.
    if (rotateCR.valid()) stopRoutine(rotateCR);
    isCurrentCharRotating = false;
    rotateCR = startRoutine(RotatingCharacter(&currentCharacter->transform()));
    isCurrentCharRotating = true;
}

void CharacterScroller::StopRotateCurrentCharacter(bool isResetRotation) {
    if (rotateCR.valid()) stopRoutine(rotateCR);
    isCurrentCharRotating = false;
    if (isResetRotation) startRoutine(ResetingCharRotation(&currentCharacter->transform()));
}

weave::Routine CharacterScroller::RotatingCharacter(weave::Transform* charTrans) {
    for (;;) {
        // Scaled by frame time, so the pace does not depend on the frame rate: at 50 degrees per
        // second a full turn takes 7.2 s.
        charTrans->setEulerAngles(charTrans->eulerAngles() +
                                  weave::Vec3{0, rotatingSpeed * world().time().deltaTime, 0});
        co_await weave::WaitFrame{};
    }
}

weave::Routine CharacterScroller::ResetingCharRotation(weave::Transform* charTrans) {
    // Per component and never wrapping: from y = 350 back to 0 turns through 350 degrees.
    weave::Vec3 start = charTrans->eulerAngles();
    weave::Vec3 end = originalAngles;
    // From y = 120 to a rest angle of 210 takes 90 / 180 = 0.5 s. Equal angles give 0, which skips
    // the loop and its division.
    float duration = std::fabs(end.y - start.y) / kResetTurnSpeed;
    float t = 0;
    while (t < duration) {
        t += world().time().deltaTime;
        // Time is advanced before this and the fraction capped at 1, so the last pass lands
        // exactly on the rest angles.
        charTrans->setEulerAngles(lerp(start, end, weave::clamp01(t / duration)));
        co_await weave::WaitFrame{};
    }
}

// --- buttons --------------------------------------------------------------------------------------

void CharacterScroller::UnlockBtn() {
    // A refused unlock leaves colour, buttons and sound as they were.
    if (!currentCharacter->getComponent<CharacterInfo>()->Unlock()) return;
    tint(*currentCharacter, unlockColor);
    // The buttons are switched here because Update may no longer be refreshing them, once a drag
    // has ended on the same character.
    unlockButton->sceneObject().setActive(false);
    selectButon->sceneObject().setActive(true);
    playSound(&SoundManager::unlock);
}

void CharacterScroller::SelectBtn() {
    playSound(&SoundManager::button);
    // The choice is stored before BackBtn asks for the gameplay scene.
    CharacterManager::Instance()->SelectedIndex(
        currentCharacter->getComponent<CharacterInfo>()->characterSequenceNumber);
    BackBtn();
}

void CharacterScroller::BackBtn() {
    playSound(&SoundManager::button);
    world().loadScene("Gameplay");
}

// --- helpers --------------------------------------------------------------------------------------

bool CharacterScroller::isUnlocked(const weave::SceneObject& character) const {
    return character.getComponent<CharacterInfo>()->IsUnlocked();
}

void CharacterScroller::tint(weave::SceneObject& character, weave::Color color) {
    std::vector<weave::MeshRenderer*> renderers;
    character.getComponentsInChildren(renderers);
    // Recolours each renderer found, so a character built from several meshes changes as a whole.
    for (weave::MeshRenderer* r : renderers) r->material().color = color;
}
