#include "app/desktop/ScriptPlayer.h"

#include "engine/backends/desktop/DesktopBackend.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

void ScriptPlayer::apply(weave::World& world, weave::DesktopBackend& backend) {
    // Called once a frame, so the clock takes in the frame just run.
    clock_.afterFrame(world.time(), world.replay().playing());
    double now = clock_.now();
    weave::Platform& platform = world.platform();
    auto pixels = [&](const InputCommand& c) {
        return weave::Vec2{c.x * static_cast<float>(platform.screenWidth()),
                           c.y * static_cast<float>(platform.screenHeight())};
    };
    while (next_ < script_.size() && script_[next_].time <= now + 1e-9) {
        const InputCommand& c = script_[next_++];
        switch (c.kind) {
            case InputCommand::Kind::Down: world.input().queueDown(pixels(c)); break;
            case InputCommand::Kind::Move: world.input().queueMove(pixels(c)); break;
            case InputCommand::Kind::Up: world.input().queueUp(); break;
            case InputCommand::Kind::Click: {
                // A button not yet started takes the click on its first frame, as a tap would.
                if (weave::Button::startsNextFrame(world, c.name)) {
                    --next_;
                    return;
                }
                std::string why;
                if (!weave::Button::clickByName(world, c.name, &why))
                    world.log().info("script line " + std::to_string(c.line) + ": click " + c.name +
                                     " did nothing: " + why);
                break;
            }
            case InputCommand::Kind::Screenshot:
                // What comes after waits for the next frame: on a slow machine one long frame
                // reaches the times of both, and the picture would show the press timed after it.
                platform.captureScreenshot(c.name);
                return;
            case InputCommand::Kind::Quit: backend.requestClose(); break;
        }
    }
}
