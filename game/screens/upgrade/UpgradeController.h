#pragma once
// The upgrade screen: coins buy health and healing levels at prices that double with each
// level. The second purchase is named for turning speed but raises the healing level.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace weave {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace weave

class UpgradeController : public weave::ComponentOf<UpgradeController> {
public:
    /// Coins: the base price of a health level; after set-up, the price of the next one.
    int coinToUpgradeHealth = 100;
    // The design's names: every "turning speed" member serves the healing upgrade (there is
    // no turning-speed upgrade), so they keep those names and drive the healing card.
    /// Coins: the same for the healing level.
    int coinToUpgradeTurningSpeed = 100;
    weave::Color healthNormalColor{0, 0, 1, 1};
    weave::Color healthDisableColor{0, 0, 1, 1};
    weave::Color turningSpeedNormalColor{1, 0, 1, 1};
    weave::Color turningSpeedDisableColor{1, 0, 1, 1};
    weave::Link<weave::Label> totalCoinsTxt{this};
    weave::Link<weave::Label> healthLevelTxt{this};
    weave::Link<weave::Label> healingLevelTxt{this};
    weave::Link<weave::Label> healthPriceTxt{this};
    weave::Link<weave::Label> healingPriceTxt{this};
    weave::Link<weave::Button> upgradeHealthBtn{this};
    weave::Link<weave::Button> upgradeHealingBtn{this};
    weave::Link<weave::Image> upgradeHealthButtonImg{this};
    weave::Link<weave::Image> upgradeHealingButtonImg{this};
    weave::Link<weave::RectTransform> healthCoverTrans{this};
    weave::Link<weave::RectTransform> healingCoverTrans{this};
    weave::Link<weave::Image> healthCoverImg{this};
    weave::Link<weave::Image> healingCoverImg{this};
    /// What the next level gives ("30 → 31.4 health"); may be left unset.
    weave::Link<weave::Label> healthNextTxt{this};
    weave::Link<weave::Label> healingNextTxt{this};
    /// A press animation runs; further purchases wait for it.
    bool isClicking = false;

    void UpgradeHealthBtn();
    /// Buys a healing level (the design's name, see above).
    void UpgradeTurningSpeedBtn();
    void BackBtn();
    weave::Routine MovingCoverImg(weave::Ref<weave::RectTransform> rect);

    void Start() override;
    void Update() override;

    /// `price` doubled, held at the largest 32-bit value instead of wrapping.
    static int doubledPrice(int price);
    /// "now → next unit" while a level is left to buy, else "now unit (MAX)"; numbers in the
    /// health bar's form.
    static std::string_view nextLevelText(float now, float next, bool atTop, std::string_view unit,
                                          std::array<char, 96>& out);

private:
    void refreshTexts();
    void refreshPurchaseButton(int price, weave::Button* button, weave::Image* coverImg,
                               weave::Image* buttonImg, weave::Color normal, weave::Color disabled);
};
