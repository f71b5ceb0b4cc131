/*
 * Turns the stored runs and the stored best score into the texts and bars of the Records screen.
 * Start reads both from the preferences and hands them to show, which averages over all the runs
 * but plots only the latest. The labels and bars are made by the scene's builder, and show passes
 * over those that are not set.
 */
#include "game/screens/records/RecordsScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/records/ScoreManager.h"
#include "game/screens/kit/NumberText.h"
#include "game/screens/kit/ScreenKit.h"

namespace {
std::string elapsed(int seconds) {
    NumberTextBuffer buffer;
    return std::string(elapsedTimeText(seconds, buffer));
}

// Rounds by way of whole tenths, so a carry comes out right: 1.96 gives 20 tenths and the text
// 2.0. Meant for values of zero or more.
std::string oneDecimal(double v) {
    const int tenths = static_cast<int>(v * 10 + 0.5);
    return decimalString(tenths / 10) + "." + decimalString(tenths % 10);
}
}  // namespace

void RecordsScreen::Start() {
    show(RunLog::load(world().prefs()), world().prefs().GetInt(QuillonGames::ScoreManager::BESTSCORE, 0));
}

void RecordsScreen::show(const std::vector<RunEntry>& runs, int best) {
    if (bestTxt) bestTxt->text = "BEST " + elapsed(best);
    double score = 0, coins = 0, near = 0, hits = 0;
    for (const RunEntry& r : runs) {
        score += r.score;
        coins += r.coins;
        near += r.nearMisses;
        hits += r.hits;
    }
    // With no runs the sums are zero, and a divisor of 1 makes the averages zero too.
    const double n = runs.empty() ? 1 : static_cast<double>(runs.size());
    // values, names and statTxt are read with one index, so their order and length have to match.
    const std::string values[] = {decimalString(runs.size()), elapsed(static_cast<int>(score / n + 0.5)),
                                  oneDecimal(coins / n), oneDecimal(near / n), oneDecimal(hits / n)};
    const char* names[] = {"Runs", "Average time", "Average coins", "Average near misses", "Average hits"};
    for (size_t i = 0; i < statTxt.size(); ++i)
        if (statTxt[i]) statTxt[i]->text = std::string(names[i]) + "   " + values[i];

    // The last kPlotted runs, the oldest on the left.
    const size_t first = runs.size() > kPlotted ? runs.size() - kPlotted : 0;
    // Starting at 1 keeps the division for the bar height valid when the scores are all zero.
    int top = 1;
    for (size_t i = first; i < runs.size(); ++i) top = std::max(top, runs[i].score);
    for (size_t b = 0; b < kPlotted; ++b) {
        if (!bars[b]) continue;
        // With 45 runs first is 15, so bar 0 shows run 15 and bar 29 shows run 44. With 3 runs the
        // bars from index 3 on are hidden.
        const size_t i = first + b;
        const bool has = i < runs.size();
        bars[b]->sceneObject().setActive(has);
        if (!has) continue;
        const float h =
            std::max(6.0f, plotHeight * static_cast<float>(runs[i].score) / static_cast<float>(top));
        auto* rt = bars[b]->sceneObject().getComponent<weave::RectTransform>();
        rt->sizeDelta.y = h;
        // The position is that of the bar's centre above the plot's bottom edge, so half the
        // height keeps its foot on that edge. On a plot 420 high, a score of 75 against a top of
        // 150 is 210 high and centred at 105.
        rt->anchoredPosition.y = h / 2;
        bars[b]->color = runs[i].score == top ? screenkit::kGold : screenkit::kBlue;
    }
    if (plotTopTxt) {
        plotTopTxt->text = elapsed(top);
        // No scale over an empty plot.
        plotTopTxt->sceneObject().setActive(!runs.empty());
    }
    if (emptyTxt) emptyTxt->sceneObject().setActive(runs.empty());
}

void RecordsScreen::BackBtn() { world().loadScene("Gameplay"); }
