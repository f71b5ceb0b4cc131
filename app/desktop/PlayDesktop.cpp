// `weave play`: the game in a desktop window.
//   weave play [--data-dir DIR] [--size WxH] [--script FILE] [--replay FILE] [--safe-area L,T,R,B]
//   [--bench-frames N]
//
// --safe-area stands in for a phone's notch and home indicator (window units from each edge):
// the interface keeps clear of them as it does on a phone.
// With --bench-frames it measures the renderer instead of playing: vsync off, a fixed game
// step of 1/60 s per frame (so that every run draws the same stretch of game however fast the
// machine is), Play pressed as soon as the scene has started, and after a warm-up the frames
// are timed. One JSON line reports them: the mean, the percentiles of the frame times, the
// frames drawn and the scenes loaded while measuring (0: one run throughout).

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/DataFolderClaim.h"
#include "app/InputScript.h"
#include "app/desktop/BackKey.h"
#include "app/desktop/PlayOptions.h"
#include "app/desktop/SanitizerDrivers.h"
#include "app/desktop/ScriptPlayer.h"
#include "app/desktop/WorldAhead.h"
#include "engine/backends/desktop/DesktopBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/screens/kit/BackHandler.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoWindowHint =
    "`./play --web` plays it in a browser, and `weave sim` plays it without a window";
/// Frames drawn before the benchmark's clock starts: shaders, uploads, the first pools.
constexpr int kBenchWarmFrames = 60;
constexpr float kBenchStep = 1.0f / 60.0f;

void usage() {
    std::fprintf(stderr,
                 "usage: weave play [--data-dir DIR] [--size WxH] [--script FILE] [--replay FILE] "
                 "[--safe-area L,T,R,B] "
                 "[--bench-frames N]\n");
}

/// Keeps a run going without a player: Play, Skip and Restart as soon as each can be pressed.
/// Nothing before the game controller's Start: its state until then is not the scene's.
void pressOn(weave::World& world) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->hasStarted()) return;
    switch (game->GameState()) {
        case GameState::Prepare: weave::Button::clickByName(world, "playBtn"); break;
        case GameState::Revive: weave::Button::clickByName(world, "skipBtn"); break;
        case GameState::GameOver: weave::Button::clickByName(world, "restartBtn"); break;
        default: break;
    }
}

/// A folder of its own for the benchmark, so that it never touches the player's data.
class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "weave-bench-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) path = made;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

int benchmark(weave::World& world, weave::DesktopBackend& backend, ScriptPlayer* script, uint64_t frames) {
    using Clock = std::chrono::steady_clock;
    auto step = [&](Clock::time_point& last) {
        backend.pollEvents();
        if (script)
            script->apply(world, backend);
        else
            pressOn(world);
        Clock::time_point now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        backend.frame(kBenchStep, real);
    };
    Clock::time_point last = Clock::now();
    for (int i = 0; i < kBenchWarmFrames && !backend.closing(); ++i) step(last);

    uint64_t measured = 0;
    uint64_t drawCalls = 0, drawn = 0;
    double worldSeconds = 0, presentSeconds = 0;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(frames));
    int sceneLoads = 0;
    world.sceneLoaded.subscribe(&sceneLoads, [&](const std::string&) { ++sceneLoads; });
    Clock::time_point start = Clock::now();
    for (; measured < frames && !backend.closing(); ++measured) {
        Clock::time_point before = Clock::now();
        step(last);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        drawCalls += static_cast<uint64_t>(backend.lastDrawCalls());
        drawn += backend.lastFramePresented() ? 1 : 0;
        worldSeconds += backend.lastWorldSeconds();
        presentSeconds += backend.lastPresentSeconds();
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    world.sceneLoaded.unsubscribe(&sceneLoads);
    if (measured == 0 || seconds <= 0) {
        std::fprintf(stderr, "weave play: the window closed before the benchmark measured a frame\n");
        return 1;
    }
    std::string renderer;
    for (char ch : backend.glDescription()) {
        if (ch == '"' || ch == '\\') renderer += '\\';
        renderer += ch;
    }
    double n = static_cast<double>(measured);
    std::sort(frameMs.begin(), frameMs.end());
    auto percentile = [&](double p) {
        return frameMs[std::min(frameMs.size() - 1,
                                static_cast<size_t>(p * static_cast<double>(frameMs.size())))];
    };
    std::printf(
        "{\"frames\":%llu,\"drawn\":%llu,\"scene_loads\":%d,\"fps\":%.1f,\"ms_per_frame\":%.2f,"
        "\"p50_ms\":%.2f,\"p90_ms\":%.2f,\"p99_ms\":%.2f,\"max_ms\":%.2f,\"world_ms\":%.2f,"
        "\"present_ms\":%.2f,\"draw_calls\":%.1f,\"width\":%d,\"height\":%d,\"renderer\":\"%s\"}\n",
        static_cast<unsigned long long>(measured), static_cast<unsigned long long>(drawn), sceneLoads,
        n / seconds, 1000.0 * seconds / n, percentile(0.5), percentile(0.9), percentile(0.99), frameMs.back(),
        1000.0 * worldSeconds / n, 1000.0 * presentSeconds / n, static_cast<double>(drawCalls) / n,
        backend.framebufferWidth(), backend.framebufferHeight(), renderer.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int runPlay(const std::vector<std::string>& args) {
    // Step 1: what was asked.
    PlayOptions options;
    std::string error;
    if (!parsePlayOptions(args, options, error)) {
        std::fprintf(stderr, "weave play: %s\n", error.c_str());
        usage();
        return 2;
    }
    std::vector<InputCommand> commands;
    if (!options.scriptFile.empty() &&
        !loadInputScript(options.scriptFile, commands, error, ScriptRunner::Window)) {
        std::fprintf(stderr, "weave play: %s\n", error.c_str());
        return 2;
    }
    std::optional<TempFolder> benchFolder;
    if (options.benchFrames > 0 && options.dataDir.empty()) benchFolder.emplace();
    std::string dataDir =
        benchFolder ? benchFolder->path
                    : weave::DesktopPlatform::resolveDataDirectory(
                          options.dataDir, [](const char* name) -> const char* { return std::getenv(name); });
    if (dataDir.empty()) {
        std::fprintf(stderr,
                     "weave play: found no folder for saved data (HOME is unset, or no temporary folder for "
                     "the benchmark); pass --data-dir DIR\n");
        return 2;
    }

    // One game per data folder: a second one would overwrite what the first one saves.
    weave::DataFolderLock folderLock;
    if (!takeDataFolder(folderLock, dataDir, "weave play")) return 1;

    keepGlDriverLoaded();

    // Step 2: GLFW, then the world and its scenes on a thread of their own while the window,
    // its context and the renderer open; the backend outlives the world, whose platform
    // uses its window.
    weave::DesktopBackend backend;
    if (!backend.begin(error)) {
        std::fprintf(stderr, "weave play: cannot open the game window: %s; %s\n", error.c_str(),
                     kNoWindowHint);
        return 1;
    }
    weave::Log soundLog;  // the device reports here for as long as it lives
    WorldAhead ahead({dataDir, options.width, options.height, options.safeArea, options.replayFile},
                     soundLog);
    weave::DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.vsync = options.benchFrames == 0;
    const bool opened = backend.open(config, error);
    std::string why;
    const bool built = ahead.join(why);
    std::unique_ptr<weave::World>& world = ahead.world();
    if (!opened) {
        std::fprintf(stderr, "weave play: cannot open the game window: %s; %s\n", error.c_str(),
                     kNoWindowHint);
        return 1;
    }
    if (!built) {
        std::fprintf(stderr, "weave play: %s\n", why.c_str());
        return 2;
    }

    // Step 3: the world in the window.
    backend.adoptPlatform(ahead.platform());
    backend.attach(*world);
    backend.setSafeAreaInsets(options.safeArea);
    backend.setBackHandler([&] { pressBack(*world, [&] { backend.requestClose(); }); });
    backend.setPauseHandler([&] { togglePause(*world); });
    // The benchmark draws a fixed stretch of play whatever happens to the window's focus.
    if (options.benchFrames == 0) backend.setAwayHandler([&] { pauseRun(*world); });

    // Step 4: play until the window closes (or measure).
    std::unique_ptr<ScriptPlayer> script =
        options.scriptFile.empty() ? nullptr : std::make_unique<ScriptPlayer>(std::move(commands));
    int status = 0;
    if (options.benchFrames > 0) {
        status = benchmark(*world, backend, script.get(), options.benchFrames);
    } else {
        // WEAVE_START_REPORT=1 (tools/native-start): say when the first frame was presented
        // and close, so that a script can time the start from outside.
        const char* report = std::getenv("WEAVE_START_REPORT");
        bool reportStart = report && std::string(report) == "1";
        backend.run([&] {
            if (reportStart && backend.lastFramePresented()) {
                reportStart = false;
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("{\"first_frame_unix_ns\":%lld}\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                backend.requestClose();
            }
            if (script) script->apply(*world, backend);
        });
    }
    world->prefs().Save();
    world.reset();
    return status;
}
