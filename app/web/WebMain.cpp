// The game in a browser page: main() starts the building and returns; the objects below live
// for as long as the page does. The start runs as a few tasks of its own, each handed to the
// browser's queue when the last one ends, so that the page answers a tap between them and its
// loading bar moves: the WebGL context, the renderer's shaders, the world with its scenes,
// then the frame loop.

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/web/PageControls.h"
#include "app/web/PageState.h"
#include "engine/audio/openal/OpenALAudioDevice.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebBridge.h"
#include "engine/backends/web/WebPrefsStorage.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/scenes/Scenes.h"

namespace {

struct Game {
    weave::WebBackend backend;
    weave::Log soundLog;  // the sound device reports here for as long as it lives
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

// Step 3: sound (Web Audio through OpenAL; it starts on the first touch), the world with its
// preferences in local storage, and its scenes.
void buildWorld(void*) {
    Game& g = game();
    g.world = std::make_unique<weave::World>(
        weave::WorldServices{g.backend.createPlatform(), weave::openAudioDevice(g.soundLog),
                             std::make_unique<weave::WebPrefsStorage>()});
    g.backend.attach(*g.world);
    startGame(*g.world);
    weave_page_progress(0.9);
    then(startFrames);
}

// Step 2: the renderer's shaders and textures (its font is baked into the program: no font
// file to download).
void startRenderer(void*) {
    std::string error;
    if (!game().backend.startRenderer(error)) return fail(error);
    weave_page_progress(0.6);
    then(buildWorld);
}

// Step 4: the page's view of the game and its app controls, then the browser's frames.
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
    weave_page_progress(0.35);
    then(startRenderer);
    return 0;
}
