// The game in a browser page: main() starts the building and returns; the objects below live
// for as long as the page does. The start runs in steps, as many to a task as fit in 45 ms,
// each task handed to the browser's queue when the last one ends, so that the page answers a
// tap between them and its loading bar moves: the WebGL context, the sound device, the world,
// the game's looks a few at a time into its art cache (art::makeAheadSteps), the world's
// scenes, the renderer's shaders, then the frame loop; after the first frame, between frames,
// what that frame did not show (makeTheRest).

#include <emscripten/emscripten.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/web/PageControls.h"
#include "app/web/PageState.h"
#include "app/web/TabHandOver.h"
#include "app/web/WebAdPage.h"
#include "engine/backends/web/WebAudioDevice.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebBridge.h"
#include "engine/backends/web/WebPrefsStorage.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/art/Art.h"
#include "game/art/ArtSteps.h"
#include "game/scenes/Scenes.h"

namespace {

struct Game {
    weave::WebBackend backend;
    weave::Log soundLog;                        // the sound device reports here for as long as it lives
    std::unique_ptr<weave::AudioDevice> audio;  // until the world takes it
    /// The start after the context, in order; a step returning false stops it (the page says
    /// why), and a step `alone` has a task to itself.
    struct Step {
        std::function<bool()> run;
        bool alone = false;
    };
    std::vector<Step> steps;
    size_t stepsDone = 0;
    std::unique_ptr<weave::World> world;
    std::unique_ptr<PageState> page;
    std::unique_ptr<PageControls> controls;
    std::unique_ptr<TabHandOver> tab;
    std::unique_ptr<WebAdPage> ads;
};

Game& game() {
    static Game g;
    return g;
}

void fail(const std::string& error) { weave_page_fatal(("Weave cannot start: " + error + ".").c_str()); }

/// Milliseconds of work in one task before the page gets its turn (a tap, a paint of the bar).
constexpr double kSliceMs = 45;
/// The same once the game plays: short enough to fall between two frames.
constexpr double kRestSliceMs = 12;
/// The first frame's paint goes first.
constexpr int kRestAfterMs = 50;

/// Runs the start's steps in order, as many to a task as fit in a slice; a long step (the
/// renderer, the sound device, the world's scenes) has a task to itself.
void runSteps(void*) {
    Game& g = game();
    const double start = emscripten_get_now();
    for (bool first = true; g.stepsDone < g.steps.size(); first = false) {
        if (g.steps[g.stepsDone].alone && !first) break;
        // A copy: a step may add steps after itself (the world adds its looks).
        const Game::Step step = g.steps[g.stepsDone++];
        if (!step.run()) {
            g.steps.clear();
            return;
        }
        if (step.alone || emscripten_get_now() - start >= kSliceMs) break;
    }
    // Once a task: the bar is painted only between them.
    weave_page_progress(0.3 + 0.7 * static_cast<double>(g.stepsDone) / static_cast<double>(g.steps.size()));
    if (g.stepsDone < g.steps.size())
        weave_page_later(runSteps, nullptr, 0);
    else
        g.steps.clear();
}

/// The sound effects and the props of the environments a run reaches later, made after the
/// first frame between frames, a few milliseconds' worth a task: they are done long before a
/// run can need them, and a sound asked for sooner is made as it first plays.
void makeTheRest(void*) {
    art::Cache& cache = art::cacheOf(*game().world);
    const double start = emscripten_get_now();
    bool more = true;
    while (more && emscripten_get_now() - start < kRestSliceMs) more = art::makeLaterStep(cache);
    if (more) weave_page_later(makeTheRest, nullptr, 0);
}

// The renderer's shaders and textures (its font is baked into the program: no font file to
// download).
bool startRenderer() {
    std::string error;
    if (game().backend.startRenderer(error)) return true;
    fail(error);
    return false;
}

// Sound (Web Audio; it starts on the first touch).
bool openSound() {
    Game& g = game();
    g.audio = weave::openWebAudio(g.soundLog);
    return true;
}

// The world with its sound and its preferences in local storage.
bool makeWorld() {
    Game& g = game();
    g.world = std::make_unique<weave::World>(weave::WorldServices{
        g.backend.createPlatform(), std::move(g.audio), std::make_unique<weave::WebPrefsStorage>()});
    g.backend.attach(*g.world);
    // What the first picture does not show waits until after it (makeTheRest).
    art::makeUnseenLater(art::cacheOf(*g.world));
    // The looks, a few to a task, before the scenes that find them made.
    auto at = g.steps.begin() + static_cast<std::ptrdiff_t>(g.stepsDone);
    for (std::function<void()>& make : art::makeAheadSteps(art::cacheOf(*g.world)))
        at = g.steps.insert(at, {[make = std::move(make)] {
                                     make();
                                     return true;
                                 },
                                 false}) +
             1;
    return true;
}

// The world's scenes, then the publisher's ad server, where the site names one, under the
// adapter the scene made.
bool buildScenes() {
    startGame(*game().world);
    game().ads = std::make_unique<WebAdPage>();
    return true;
}

// The page's view of the game and its app controls, then the browser's frames.
bool startFrames() {
    Game& g = game();
    g.page = std::make_unique<PageState>(*g.world, g.backend);
    g.controls = std::make_unique<PageControls>(*g.world, g.backend);
    g.tab = std::make_unique<TabHandOver>(*g.world, g.backend);
    g.backend.setAfterFrame([] {
        game().page->publish();
        game().controls->afterFrame();
    });
    g.backend.start();
    weave_page_later(makeTheRest, nullptr, kRestAfterMs);
    return true;
}

}  // namespace

int main() {
    // The canvas's WebGL2 context, the one long call the browser makes of its own, in this
    // task; everything else in the steps that follow.
    std::string error;
    if (!game().backend.open(error)) {
        fail(error);
        return 1;
    }
    weave_page_progress(0.3);
    Game& g = game();
    // The renderer comes last of all: the browser's GPU process is still making the context
    // it asked for when the script came in, and the renderer's first question to it would
    // wait for that; the world and its scenes need no answer from it.
    g.steps = {{openSound, true},
               {makeWorld, false},
               {buildScenes, true},
               {startRenderer, true},
               {startFrames, false}};
    weave_page_later(runSteps, nullptr, 0);
    return 0;
}
