// The game in a browser page: main() builds everything and hands the frame loop to the
// browser, then returns; the objects below live for as long as the page does.

#include <memory>
#include <string>

#include "app/web/PageControls.h"
#include "app/web/PageState.h"
#include "app/web/TabHandOver.h"
#include "app/web/WebAdPage.h"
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
    std::unique_ptr<TabHandOver> tab;
    std::unique_ptr<WebAdPage> ads;
};

}  // namespace

int main() {
    static Game game;

    // Step 1: the canvas's WebGL2 context and the renderer (its font is baked into the
    // program: no font file to download).
    std::string error;
    if (!game.backend.open(error)) {
        weave_page_fatal(("Weave cannot start: " + error + ".").c_str());
        return 1;
    }

    // Step 2: sound (Web Audio through OpenAL; it starts on the first touch), the world with
    // its preferences in local storage, and its scenes.
    game.world = std::make_unique<weave::World>(
        weave::WorldServices{game.backend.createPlatform(), weave::openAudioDevice(game.soundLog),
                             std::make_unique<weave::WebPrefsStorage>()});
    game.backend.attach(*game.world);
    startGame(*game.world);
    // The publisher's ad server, where the site names one, under the adapter the scene made.
    game.ads = std::make_unique<WebAdPage>();

    // Step 3: the page's view of the game and its app controls, then the browser's frames.
    game.page = std::make_unique<PageState>(*game.world, game.backend);
    game.controls = std::make_unique<PageControls>(*game.world, game.backend);
    game.tab = std::make_unique<TabHandOver>(*game.world, game.backend);
    game.backend.setAfterFrame([] {
        game.page->publish();
        game.controls->afterFrame();
    });
    game.backend.start();
    return 0;
}
