// What saving the preference store costs on this machine's disk: the end-of-frame write
// (temporary file and rename) against Save(), which also syncs the file and its folder. Both
// run in one process on the same store, so that their figures compare side by side.
//
//   build/release/bench/weave_bench --benchmark_filter=Prefs

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FilePrefsStorage.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

/// A store like a player's after some play: the game's keys and a few unlocks.
void fill(weave::PlayerPrefs& prefs) {
    for (const char* key : {"HEALTH_LEVEL_KEY", "HEALING_LEVEL_KEY", "QUILLON_CURRENT_CHARACTER", "BESTSCORE",
                            "MutePreference", "MusicPreference", "RACER", "TRUCK"})
        prefs.SetInt(key, 3);
    prefs.SetString("QUILLONGAMES_DAILY_REWARD_TIME", "-8584395727374418906");
}

void BM_PrefsSave(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    char tmpl[] = "/tmp/weave-prefs-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    weave::Log log;
    log.setEcho(false);
    {
        weave::PlayerPrefs prefs(std::make_unique<weave::FilePrefsStorage>(tmpl), log);
        fill(prefs);
        int coins = 0;
        for (auto _ : state) {
            prefs.SetInt("QUILLON_COINS", ++coins);
            if (sync)
                prefs.Save();
            else
                prefs.endOfFrame();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    if (ec) state.SkipWithError("the temporary folder stayed");
    state.SetLabel(sync ? "write, sync file and folder" : "write and rename, no sync");
}
BENCHMARK(BM_PrefsSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The store's share of a frame of play while the best score rises every second (a change
// every 60th frame at 60 frames a second): as it was, written at the end of that frame
// (Arg 0), against a run's write delay, gathered and written by the background (Arg 1).
// "worst_frame_us" is the slowest frame: what a player would feel as a hitch.
void BM_PrefsDuringRun(benchmark::State& state) {
    const bool gathered = state.range(0) != 0;
    char tmpl[] = "/tmp/weave-prefs-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    weave::Log log;
    log.setEcho(false);
    double worst = 0;
    {
        weave::PlayerPrefs prefs(std::make_unique<weave::FilePrefsStorage>(tmpl), log);
        fill(prefs);
        prefs.Save();
        prefs.setWriteDelay(gathered ? 2.0f : 0.0f);
        int frame = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            if (++frame % 60 == 0) prefs.SetInt("BESTSCORE", frame / 60);
            prefs.endOfFrame(1 / 60.f);
            worst = std::max(
                worst,
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    state.counters["worst_frame_us"] = worst;
    state.SetLabel(gathered ? "run's write delay, background write" : "written at the end of the frame");
}
BENCHMARK(BM_PrefsDuringRun)->Arg(0)->Arg(1)->Iterations(36000)->Unit(benchmark::kMicrosecond);

}  // namespace
