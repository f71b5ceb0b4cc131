// Mutated save files, played: each run writes a prefs.json made from a real save by random
// mutations (bytes flipped, cut, repeated; numbers at their extremes; escapes, surrogates,
// NUL bytes; keys repeated), starts the game on it headless and plays every screen that
// reads a stored value, then checks what the store left behind:
//   - no temporary file;
//   - a prefs.json that is one JSON object, or none;
//   - whenever the store said it kept the original aside, a copy holding its exact bytes;
//   - at most the allowed number of copies.
// Built with the sanitizers, any overflow, bad index or memory error aborts the run.
//
//   build/asan/tests/weave_prefs_fuzz [--runs N] [--seed S] [--keep DIR]
//
// Prints one line per failure (with the seed that replays it) and a summary; exits 1 when
// anything failed. --keep copies each failing save into DIR.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/FilePrefsStorage.h"
#include "engine/platform/PrefsJson.h"
#include "engine/ui/Button.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {

/// Saves as players have them: every key of the game, one with keys of a later version.
const char* const kSeeds[] = {
    R"({"BESTSCORE":41,"HEALING_LEVEL_KEY":3,"HEALTH_LEVEL_KEY":7,"MusicPreference":0,"MutePreference":1,)"
    R"("QUILLONGAMES_DAILY_REWARD_TIME":"-8584395727374418906","QUILLON_COINS":1250,)"
    R"("QUILLON_CURRENT_CHARACTER":2,"Taxi":1,"Van":1,"WEAVE_STEER_HINT_DONE":1,"WEAVE_VIBRATION":1})",
    R"({"QUILLON_COINS":900,"HEALTH_LEVEL_KEY":2,"later":[1,{"a":null}],"f":1.5,"t":"\u00e9"})",
    R"({})",
};

const char* const kNumbers[] = {
    "2147483647", "-2147483648",         "2147483648",           "-1",    "0",   "50",
    "51",         "9223372036854775807", "-9223372036854775808", "1e300", "1.5", "-0"};
const char* const kFragments[] = {"\\u0000",
                                  "\\ud800",
                                  "\\udbff",
                                  "\\u0046",
                                  "\"",
                                  "\\",
                                  "{",
                                  "}",
                                  "[",
                                  "]",
                                  ",",
                                  ":",
                                  "null",
                                  "true",
                                  "\"QUILLON_COINS\":",
                                  "\"HEALTH_LEVEL_KEY\":"};

std::string mutate(std::string text, std::mt19937_64& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const size_t at = pick(text.size() + 1);
        // Half the steps keep the text JSON (extremes, repeats), so the game reads what they did.
        switch (rng() % 2 ? 3 + rng() % 2 : rng() % 8) {
            case 0:  // a byte flipped
                if (!text.empty()) text[pick(text.size())] ^= static_cast<char>(1 << (rng() % 8));
                break;
            case 1:  // a random byte, NUL included
                text.insert(at, 1, static_cast<char>(rng() % 256));
                break;
            case 2:  // cut short or a piece removed
                if (rng() % 2)
                    text.resize(at);
                else
                    text.erase(at, pick(16));
                break;
            case 3: {  // a piece repeated: repeated keys and values
                const size_t len = pick(40);
                text.insert(at, text.substr(at, len));
                break;
            }
            case 4: {  // a number at an extreme, in place of the next number
                size_t digit = text.find_first_of("-0123456789", at);
                if (digit == std::string::npos) break;
                size_t end = text.find_first_not_of("-0123456789.eE+", digit);
                text.replace(digit, (end == std::string::npos ? text.size() : end) - digit,
                             kNumbers[pick(std::size(kNumbers))]);
                break;
            }
            case 5: text.insert(at, kFragments[pick(std::size(kFragments))]); break;
            case 6: {  // a key moved into a text or a text into a number
                size_t quote = text.find('"', at);
                if (quote != std::string::npos) text.erase(quote, 1);
                break;
            }
            default: {  // deep nesting
                const size_t depth = pick(3000);
                text.insert(at, std::string(depth, '[') + std::string(depth, ']'));
                break;
            }
        }
    }
    return text;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Clicks a button once it can take a click, within a few frames.
void tap(weave::HeadlessBackend& backend, const char* name) {
    for (int frame = 0; frame < 20; ++frame) {
        if (weave::Button::clickByName(backend.world(), name)) {
            backend.steps(1);
            return;
        }
        backend.steps(1);
    }
}

/// Every screen that reads a stored value, as a player goes through them.
void play(weave::HeadlessBackend& backend) {
    weave::World& w = backend.world();
    startGame(w);
    backend.steps(3);
    tap(backend, "upgradeBtn");
    backend.steps(3);
    tap(backend, "upgradeHealthBtn");
    backend.steps(15);
    tap(backend, "upgradeHealingBtn");
    backend.steps(15);
    tap(backend, "backBtn");
    backend.steps(3);
    tap(backend, "characterBtn");
    backend.steps(3);
    tap(backend, "unlockBtn");
    tap(backend, "selectBtn");
    tap(backend, "backBtn");
    backend.steps(3);
    tap(backend, "dailyRewardBtn");
    backend.steps(90);
    tap(backend, "settingBtn");
    for (const char* name : {"soundOffBtn", "soundOnBtn", "musicOffBtn", "musicOnBtn"}) tap(backend, name);
    tap(backend, "playBtn");
    backend.run(2);
    if (GameManager* gm = GameManager::Instance()) gm->GameOver();
    backend.run(1);
}

/// prefs.json in the folder, telling where each copy the store made went.
class WatchedStorage : public weave::FilePrefsStorage {
public:
    WatchedStorage(const std::string& dir, std::vector<std::string>& copies)
        : FilePrefsStorage(dir), copies_(copies) {}
    bool setAside(std::string& where, weave::StorageError& error) override {
        bool ok = FilePrefsStorage::setAside(where, error);
        if (ok) copies_.push_back(where);
        return ok;
    }
    bool keepCopy(const std::string& text, std::string& where, weave::StorageError& error) override {
        bool ok = FilePrefsStorage::keepCopy(text, where, error);
        if (ok) copies_.push_back(where);
        return ok;
    }

private:
    std::vector<std::string>& copies_;
};

/// What the store left in `dir` after playing on `original`; empty when all is well.
std::string check(const fs::path& dir, const std::string& original,
                  const std::vector<std::string>& copiesMade) {
    int copies = 0;
    bool copyOfOriginal = false;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.json.tmp", 0) == 0) return "a temporary file was left: " + name;
        if (name.rfind("prefs.json.corrupt", 0) == 0) {
            ++copies;
            copyOfOriginal = copyOfOriginal || readAll(e.path()) == original;
        }
    }
    if (copies > weave::kKeptAsideCopies) return std::to_string(copies) + " copies kept";
    if (fs::exists(dir / "prefs.json")) {
        weave::PrefsValues values;
        if (!weave::parsePrefsObject(readAll(dir / "prefs.json"), 4096, values))
            if (readAll(dir / "prefs.json") != original)
                return "prefs.json was written and is not one JSON object";
    }
    for (const std::string& where : copiesMade)
        if (readAll(where) != original) return "the copy " + where + " does not hold the save as it was";
    if (!copiesMade.empty() && !copyOfOriginal) return "no copy holds the save as it was";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3000;
    uint64_t seed = 1;
    std::string keep;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::stoi(argv[++i]);
        } else if (a == "--seed" && i + 1 < argc) {
            seed = std::stoull(argv[++i]);
        } else if (a == "--keep" && i + 1 < argc) {
            keep = argv[++i];
        } else {
            std::cerr << "usage: weave_prefs_fuzz [--runs N] [--seed S] [--keep DIR]\n";
            return 2;
        }
    }
    // From mkdtemp: a folder named by the pid alone may hold what an earlier, killed run of
    // that pid left, which the checks would take for this run's.
    std::string tmpl = (fs::temp_directory_path() / "weave-prefs-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::cerr << "weave_prefs_fuzz: cannot make " << tmpl << '\n';
        return 2;
    }
    const fs::path base = tmpl;
    int failures = 0, parsed = 0;
    for (int run = 0; run < runs; ++run) {
        const uint64_t runSeed = seed + static_cast<uint64_t>(run);
        std::mt19937_64 rng(runSeed);
        const std::string original = mutate(kSeeds[rng() % std::size(kSeeds)], rng);
        weave::PrefsValues values;
        parsed += weave::parsePrefsObject(original, 4096, values);
        const fs::path dir = base / std::to_string(run);
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json", std::ios::binary) << original;
        std::vector<std::string> copiesMade;
        {
            weave::HeadlessBackend backend(60.0f, dir.string(), [&](const std::string& data) {
                return std::make_unique<WatchedStorage>(data, copiesMade);
            });
            backend.world().log().setEcho(false);
            registerScenes(backend.world());
            play(backend);
        }
        const std::string problem = check(dir, original, copiesMade);
        if (!problem.empty()) {
            ++failures;
            std::cout << "run " << run << " (--seed " << runSeed << " --runs 1): " << problem << '\n';
            if (!keep.empty()) {
                fs::create_directories(keep);
                std::ofstream(fs::path(keep) / ("save-" + std::to_string(runSeed) + ".json"),
                              std::ios::binary)
                    << original;
            }
        }
        fs::remove_all(dir);
    }
    fs::remove_all(base);
    std::cout << "{\"runs\":" << runs << ",\"seed\":" << seed << ",\"parsed\":" << parsed
              << ",\"failures\":" << failures << "}\n";
    return failures ? 1 : 0;
}
