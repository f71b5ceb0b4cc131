// The game in a browser page: main() starts the building and returns; the objects below live
// for as long as the page does. The start runs in steps, as many to a task as fit in a short
// slice, each task handed to the browser's queue when the last one ends, so that the page
// answers a tap between them and its loading bar moves: the WebGL context with the
// renderer's programs asked for on it (the GPU process compiles them meanwhile), the world,
// the game's looks a few at a time into its art cache (art::makeAheadSteps), the gameplay
// scene a build step a task, the renderer taking its compiled programs, then the frame loop.
// After the first frame, in tasks of their own between frames: the sound device, and what
// that frame did not show (makeTheRest).

#include <emscripten/emscripten.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/web/PageControls.h"
#include "app/web/PageState.h"
#include "app/web/TabHandOver.h"
#include "app/web/WebAdPage.h"
#include "engine/audio/LateAudioDevice.h"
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
    weave::Log soundLog;                      // the sound device reports here for as long as it lives
    weave::LateAudioDevice* sound = nullptr;  // owned by the world; the device comes after the first frame
    /// The start after the context, in order. A step that fails says why on the page and sets
    /// `failed`, which stops the start.
    std::vector<std::function<void()>> steps;
    size_t stepsDone = 0;
    bool failed = false;
    /// Set by a step that waits for the browser: the task ends after it.
    bool yieldTask = false;
    int rendererStepsDone = 0;
    double longestStepMs = 0;
    bool firstFrameFollowed = false;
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

void fail(const std::string& error) {
    game().failed = true;
    weave_page_fatal(("Weave cannot start: " + error + ".").c_str());
}

/// `made` as steps of the start, right after the one running.
void insertSteps(std::vector<std::function<void()>> made) {
    Game& g = game();
    auto at = g.steps.begin() + static_cast<std::ptrdiff_t>(g.stepsDone);
    for (std::function<void()>& make : made) at = g.steps.insert(at, std::move(make)) + 1;
}

/// Milliseconds of work in one task before the page gets its turn (a tap, a paint of the bar):
/// a phone several times slower than a desktop core still answers a tap within 200 ms.
constexpr double kSliceMs = 20;
/// The same once the game plays: short enough to fall between two frames.
constexpr double kRestSliceMs = 12;
/// The first frame's paint goes first.
constexpr int kRestAfterMs = 50;

/// Runs the start's steps in order, as many to a task as fit in a slice, judged by the longest
/// step so far.
void runSteps(void*) {
    Game& g = game();
    const double start = emscripten_get_now();
    g.yieldTask = false;
    for (bool first = true; g.stepsDone < g.steps.size(); first = false) {
        if (!first && emscripten_get_now() - start + g.longestStepMs > kSliceMs) break;
        // A copy: a step may add steps after itself (the world adds its looks).
        const std::function<void()> step = g.steps[g.stepsDone++];
        const double began = emscripten_get_now();
        step();
        if (g.failed) {
            g.steps.clear();
            return;
        }
        g.longestStepMs = std::max(g.longestStepMs, emscripten_get_now() - began);
        if (g.yieldTask) break;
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

// The renderer's programs and textures (its font is baked into the program: no font file to
// download), in steps. A browser that says when its programs are compiled is asked again a
// task later until they are; one that cannot say has had the whole start to compile them.
void startRenderer() {
    Game& g = game();
    if (g.backend.programsDone()) {
        std::string error;
        if (!g.backend.startRenderer(g.rendererStepsDone, error)) return fail(error);
        if (++g.rendererStepsDone == weave::WebBackend::kRendererSteps) return;
    } else {
        g.yieldTask = true;
    }
    // Again: the renderer's next step, or this one in the next task once the programs are done.
    --g.stepsDone;
}

// Sound (Web Audio; it starts on the first touch): the audio context is the one long call
// left to the browser, so it has a task of its own after the first frame.
void openSound(void*) {
    Game& g = game();
    g.sound->attach(weave::openWebAudio(g.soundLog));
}

// The world with its sound and its preferences in local storage.
void makeWorld() {
    Game& g = game();
    auto sound = std::make_unique<weave::LateAudioDevice>();
    g.sound = sound.get();
    g.world = std::make_unique<weave::World>(weave::WorldServices{
        g.backend.createPlatform(), std::move(sound), std::make_unique<weave::WebPrefsStorage>()});
    g.backend.attach(*g.world);
    // What the first picture does not show waits until after it (makeTheRest).
    art::makeUnseenLater(art::cacheOf(*g.world));
    // The looks, a few to a task, before the scenes that find them made.
    insertSteps(art::makeAheadSteps(art::cacheOf(*g.world)));
}

// The world's scenes, the gameplay scene in its build steps.
void buildScenes() { insertSteps(startGameSteps(*game().world)); }

// The publisher's ad server, where the site names one, under the adapter the scene made.
void startAds() { game().ads = std::make_unique<WebAdPage>(); }

// What the first frame draws, uploaded ahead of it.
void uploadAhead() { game().backend.uploadAhead(); }

// The page's view of the game and its app controls, then the browser's frames.
void startFrames() {
    Game& g = game();
    g.page = std::make_unique<PageState>(*g.world, g.backend);
    g.controls = std::make_unique<PageControls>(*g.world, g.backend);
    g.tab = std::make_unique<TabHandOver>(*g.world, g.backend);
    g.backend.setAfterFrame([] {
        Game& g = game();
        g.page->publish();
        g.controls->afterFrame();
        // Once the first frame is on screen, the rest of the start follows it.
        if (g.firstFrameFollowed || g.backend.framesDrawn() == 0) return;
        g.firstFrameFollowed = true;
        weave_page_later(openSound, nullptr, 0);
        weave_page_later(makeTheRest, nullptr, kRestAfterMs);
    });
    g.backend.start();
}

}  // namespace

int main() {
    // The canvas's WebGL2 context (the page asked for it before its first paint) and the
    // renderer's programs asked for on it, in this task; everything else in the steps that
    // follow.
    std::string error;
    if (!game().backend.open(error)) {
        fail(error);
        return 1;
    }
    weave_page_progress(0.3);
    Game& g = game();
    // The renderer comes last of all: its first question to the GPU process waits for the
    // programs to be compiled, and the world and its scenes need no answer from it.
    g.steps = {makeWorld, buildScenes, startAds, startRenderer, uploadAhead, startFrames};
    weave_page_later(runSteps, nullptr, 0);
    return 0;
}
