// The game in a browser page: main() starts the building and returns; the objects below live
// for as long as the page does. The start runs as tasks of its own, each handed to the
// browser's queue when the last one ends, so that the page answers a tap between them and its
// loading bar moves: the WebGL context, the renderer's shaders, the sound device, the game's
// looks and sounds a few at a time (art::makeAheadSteps), the world with its scenes, then
// the frame loop.

#include <emscripten/emscripten.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/web/PageControls.h"
#include "app/web/PageState.h"
#include "engine/audio/openal/OpenALAudioDevice.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebBridge.h"
#include "engine/backends/web/WebPrefsStorage.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/art/ArtSteps.h"
#include "game/scenes/Scenes.h"

namespace {

struct Game {
    weave::WebBackend backend;
    weave::Log soundLog;                        // the sound device reports here for as long as it lives
    std::unique_ptr<weave::AudioDevice> audio;  // until the world takes it
    std::vector<std::function<void()>> art;
    size_t artDone = 0;
    std::unique_ptr<weave::World> world;
    std::unique_ptr<PageState> page;
    std::unique_ptr<PageControls> controls;
};

Game& game() {
    static Game g;
    return g;
}

void fail(const std::string& error) { weave_page_fatal(("Weave cannot start: " + error + ".").c_str()); }

/// Runs `step` as a task of its own, after what the browser has queued (a tap, a paint).
void then(void (*step)(void*)) { emscripten_async_call(step, nullptr, 0); }

void startFrames(void*);

// Step 5: the world with its sound and its preferences in local storage, and its scenes.
void buildWorld(void*) {
    Game& g = game();
    g.world = std::make_unique<weave::World>(weave::WorldServices{
        g.backend.createPlatform(), std::move(g.audio), std::make_unique<weave::WebPrefsStorage>()});
    g.backend.attach(*g.world);
    startGame(*g.world);
    weave_page_progress(0.9);
    then(startFrames);
}

// Step 4: the looks and sounds, one step a task.
void makeArt(void*) {
    Game& g = game();
    if (g.artDone < g.art.size()) {
        g.art[g.artDone++]();
        weave_page_progress(0.45 + 0.35 * static_cast<double>(g.artDone) / static_cast<double>(g.art.size()));
        return then(makeArt);
    }
    g.art.clear();
    then(buildWorld);
}

// Step 3: sound (Web Audio through OpenAL; it starts on the first touch).
void openSound(void*) {
    Game& g = game();
    g.audio = weave::openAudioDevice(g.soundLog);
    g.art = art::makeAheadSteps();
    weave_page_progress(0.45);
    then(makeArt);
}

// Step 2: the renderer's shaders and textures (its font is baked into the program: no font
// file to download).
void startRenderer(void*) {
    std::string error;
    if (!game().backend.startRenderer(error)) return fail(error);
    weave_page_progress(0.4);
    then(openSound);
}

// Step 6: the page's view of the game and its app controls, then the browser's frames.
void startFrames(void*) {
    Game& g = game();
    g.page = std::make_unique<PageState>(*g.world, g.backend);
    g.controls = std::make_unique<PageControls>(*g.world, g.backend);
    g.backend.setAfterFrame([] {
        game().page->publish();
        game().controls->afterFrame();
    });
    g.backend.start();
}

}  // namespace

int main() {
    // Step 1: the canvas's WebGL2 context, the one long call the browser makes of its own.
    std::string error;
    if (!game().backend.open(error)) {
        fail(error);
        return 1;
    }
    weave_page_progress(0.3);
    then(startRenderer);
    return 0;
}
