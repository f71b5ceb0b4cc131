// What saving the preference store costs on this machine's disk: the end-of-frame write
// (temporary file and rename) against Save(), which also syncs the file and its folder. Both
// run in one process on the same store, so that their figures compare side by side.
//
//   build/release/bench/weave_bench --benchmark_filter=Prefs

#include <benchmark/benchmark.h>
#include <stdlib.h>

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

}  // namespace
