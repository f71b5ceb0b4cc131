/*
 * Runs the upgrade screen, which shows coins, levels and prices and sells levels of health and
 * healing. Start turns the two base prices into the prices at the stored levels, Update refreshes
 * texts and button states from the current values, and the purchase handlers change those values
 * and leave the display to the next Update. The prices are worked out from the levels at each
 * start, so a price and its level have to rise together. Both handlers and MovingCoverImg share
 * isClicking, which lets one purchase finish its animation before another begins.
 */
#include "game/screens/upgrade/UpgradeController.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/records/CoinManager.h"
#include "game/screens/kit/NumberText.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/DataController.h"

using QuillonGames::CoinManager;
using QuillonGames::SoundManager;

namespace {
/// Seconds of each leg of the press animation.
constexpr float kLegTime = 0.05f;
/// Anchored y the cover is pressed down to (absolute, not an offset).
constexpr float kPressedY = -40;

/// The price of the next level: `base` doubled once per level above 1.
int priceAtLevel(int base, int level) {
    int price = base;
    // A base of 100 at level 4 is doubled three times: 200, 400, 800. Level 1 or below keeps the
    // base. The loop stops once the price is held at a limit, since more doubling would change
    // nothing and a huge stored level would only cost time.
    for (int l = 1; l < level && price != INT_MAX && price != INT_MIN; ++l)
        price = UpgradeController::doubledPrice(price);
    return price;
}

/// The level after `level`; a stored level at the top of the range has none beyond it.
int levelAfter(int level) { return level < INT_MAX ? level + 1 : level; }

weave::Vec2 lerp(weave::Vec2 a, weave::Vec2 b, float t) {
    return {weave::lerp(a.x, b.x, t), weave::lerp(a.y, b.y, t)};
}

}  // namespace

int UpgradeController::doubledPrice(int price) {
    // From level 26 on (with the default base) the true price no longer fits in 32 bits;
    // holding it at the largest value keeps the button honest instead of wrapping negative.
    int64_t doubled = int64_t{price} * 2;
    // A price of 1,073,741,824 doubles to 2,147,483,648, one more than an int holds, so the result
    // is 2,147,483,647.
    if (doubled > INT_MAX) return INT_MAX;
    if (doubled < INT_MIN) return INT_MIN;
    return static_cast<int>(doubled);
}

std::string_view UpgradeController::nextLevelText(float now, float next, bool atTop, std::string_view unit,
                                                  std::array<char, 96>& out) {
    // The text is put together in `out`, so the returned view is good only as long as that buffer
    // is unchanged. Below the top it reads current value, separator, next value, unit; at the top
    // the next value is left out and the (MAX) mark follows the unit.
    size_t used = 0;
    auto put = [&](std::string_view part) {
        // Cuts a part to the room that is left, so a long unit shortens the text and does not run
        // past the buffer.
        size_t n = std::min(part.size(), out.size() - used);
        std::copy_n(part.data(), n, out.data() + used);
        used += n;
    };
    NumberTextBuffer number;
    // put copies the digits at once, so `number` is free to be written again for the second value.
    put(generalNumberText(now, number));
    if (!atTop) {
        put(" \xE2\x86\x92 ");
        put(generalNumberText(next, number));
    }
    put(" ");
    put(unit);
    if (atTop) put(" (MAX)");
    return {out.data(), used};
}

void UpgradeController::Start() {
    // Up to here the field holds the base price, from here on the current one. This must run once
    // per object: a second pass would start doubling from the raised price.
    coinToUpgradeHealth =
        priceAtLevel(coinToUpgradeHealth, DataController::Get_Health_Level(world().prefs()));
    coinToUpgradeTurningSpeed =
        priceAtLevel(coinToUpgradeTurningSpeed, DataController::Get_Healing_Level(world().prefs()));
}

void UpgradeController::Update() {
    refreshTexts();
    refreshPurchaseButton(coinToUpgradeHealth, upgradeHealthBtn.get(), healthCoverImg.get(),
                          upgradeHealthButtonImg.get(), healthNormalColor, healthDisableColor);
    refreshPurchaseButton(coinToUpgradeTurningSpeed, upgradeHealingBtn.get(), healingCoverImg.get(),
                          upgradeHealingButtonImg.get(), turningSpeedNormalColor, turningSpeedDisableColor);
}

void UpgradeController::refreshTexts() {
    // Two buffers, because joinedText may not read its text from the buffer it writes. Both can
    // serve one label after another, since setLabelText has copied what it needs before the next
    // number is made.
    NumberTextBuffer number, joined;
    setLabelText(*totalCoinsTxt, decimalText(CoinManager::Instance()->Coins(), number));
    setLabelText(*healthLevelTxt,
                 joinedText("LEVEL : ",
                            decimalText(DataController::Get_Health_Level(world().prefs()), number), joined));
    setLabelText(*healingLevelTxt,
                 joinedText("LEVEL : ",
                            decimalText(DataController::Get_Healing_Level(world().prefs()), number), joined));
    setLabelText(*healthPriceTxt, decimalText(coinToUpgradeHealth, number));
    setLabelText(*healingPriceTxt, decimalText(coinToUpgradeTurningSpeed, number));

    std::array<char, 96> next;
    // The two labels for the next level may be absent; those above have to be set.
    if (healthNextTxt) {
        int level = DataController::Get_Health_Level(world().prefs());
        // At the top level the value after it is still looked up, but nextLevelText leaves it out.
        setLabelText(*healthNextTxt,
                     nextLevelText(DataController::Health_Value_At(level),
                                   DataController::Health_Value_At(levelAfter(level)),
                                   level >= DataController::Max_Health_Level, "health", next));
    }
    if (healingNextTxt) {
        int level = DataController::Get_Healing_Level(world().prefs());
        setLabelText(*healingNextTxt,
                     nextLevelText(DataController::Healing_Value_At(level),
                                   DataController::Healing_Value_At(levelAfter(level)),
                                   level >= DataController::Max_Healing_Level, "per pack", next));
    }
}

void UpgradeController::refreshPurchaseButton(int price, weave::Button* button, weave::Image* coverImg,
                                              weave::Image* buttonImg, weave::Color normal,
                                              weave::Color disabled) {
    // The top level plays no part: a button stays usable at level 50 while coins cover it.
    bool affordable = CoinManager::Instance()->Coins() >= price;
    // Coins equal to the price are enough. The colours follow the same test as interactable, so a
    // button looks the way it acts.
    button->interactable = affordable;
    coverImg->color = affordable ? normal : disabled;
    buttonImg->color = affordable ? normal : disabled;
}

void UpgradeController::UpgradeHealthBtn() {
    SoundManager* sound = SoundManager::Instance();
    // Plays ahead of the test below, so a press at the top level or during the animation is still
    // heard.
    sound->PlaySound(sound->unlock, true, 1);
    if (DataController::Get_Health_Level(world().prefs()) >= DataController::Max_Health_Level || isClicking)
        return;
    // The balance is not checked here: the button is interactable only while it covers the price.
    CoinManager::Instance()->RemoveCoins(coinToUpgradeHealth);
    // The old price is paid by now. Doubling agrees with what Start works out from the raised
    // level: with a base of 100, the 400 of level 3 becomes 800, which is also priceAtLevel for
    // level 4.
    coinToUpgradeHealth = doubledPrice(coinToUpgradeHealth);
    DataController::Increase_Health_Level(world().prefs(), 1);
    world().prefs().Save();  // a purchase survives a power cut
    // Set before the routine starts, because the routine is what clears it at its end.
    isClicking = true;
    startRoutine(MovingCoverImg(healthCoverTrans));
}

// The same steps as UpgradeHealthBtn, applied to the healing level, the price in
// coinToUpgradeTurningSpeed and the healing cover.
void UpgradeController::UpgradeTurningSpeedBtn() {
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->unlock, true, 1);
    if (DataController::Get_Healing_Level(world().prefs()) >= DataController::Max_Healing_Level || isClicking)
        return;
    CoinManager::Instance()->RemoveCoins(coinToUpgradeTurningSpeed);
    coinToUpgradeTurningSpeed = doubledPrice(coinToUpgradeTurningSpeed);
    // Raised before the call to Save, so that the new level is part of what is saved.
    DataController::Increase_Healing_Level(world().prefs(), 1);
    world().prefs().Save();  // a purchase survives a power cut
    isClicking = true;
    startRoutine(MovingCoverImg(healingCoverTrans));
}

void UpgradeController::BackBtn() {
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->button, true, 1);
    world().loadScene("Gameplay");
}

// `rect` is taken by value because the coroutine outlives the call that starts it and needs a copy
// of its own.
weave::Routine UpgradeController::MovingCoverImg(weave::Ref<weave::RectTransform> rect) {
    // Taken as the rest position to return to. A second routine begun in mid-press would read a
    // lowered position here and leave the cover there; isClicking keeps the handlers from starting
    // one.
    weave::Vec2 start = rect->anchoredPosition;
    weave::Vec2 end{start.x, kPressedY};
    float elapsed = 0;
    // The body runs before the test, so each leg moves at least once however long a frame is. With
    // 20 ms frames and a start at y 0 the cover goes to -16, -32 and -40; the third step stands at
    // 60 ms and is clamped to the end.
    do {
        elapsed += world().time().deltaTime;
        rect->anchoredPosition = lerp(start, end, weave::clamp01(elapsed / kLegTime));
        co_await weave::WaitFrame{};
    } while (elapsed < kLegTime);
    // Time beyond the first leg is dropped, so the way back begins from the full press.
    elapsed = 0;
    do {
        elapsed += world().time().deltaTime;
        rect->anchoredPosition = lerp(end, start, weave::clamp01(elapsed / kLegTime));
        co_await weave::WaitFrame{};
    } while (elapsed < kLegTime);
    // Cleared only after both legs, when the cover is back at its start and either button may sell
    // again.
    isClicking = false;
}
