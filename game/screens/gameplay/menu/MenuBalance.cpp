/*
 * Writes the current coin count to the label every frame, leaving the old text while there is no
 * coin manager.
 */
#include "game/screens/gameplay/menu/MenuBalance.h"

#include "engine/ui/Label.h"
#include "game/records/CoinManager.h"
#include "game/screens/kit/NumberText.h"

void MenuBalance::Update() {
    auto* coins = QuillonGames::CoinManager::Instance();
    if (!coins || !menuCoinsTxt) return;
    NumberTextBuffer number;
    setLabelText(*menuCoinsTxt, decimalText(coins->Coins(), number));
}
