#pragma once
// The world and its first scene, built on a thread of their own while the window and its
// OpenGL context open.
//
// Opening the window (loading the GL driver, making the context, building the renderer's
// programs) and building the world (the saved game, the scene's art and objects, the sound
// device) are the two halves of a start and need nothing of each other: the world's
// platform takes the window once both are done (DesktopBackend::adoptPlatform). The thread
// touches only what it makes, and join() hands it all to the caller, so nothing is shared
// while both run; until join() the main thread makes no scene object or component, whose
// storage and type numbers are the process's own and take no lock. The sound device is opened last, once the
// scene is built: opening it loads libraries, as loading the GL driver does, and the two would only wait for
// each other's turn; the world plays into a stand-in until join() attaches it. GLFW must have started first
// (DesktopBackend::begin): it sets the locale as it starts, which another thread may not do.

#include <memory>
#include <string>
#include <thread>

#include "engine/audio/LateAudioDevice.h"
#include "engine/backends/desktop/DesktopPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

class WorldAhead {
public:
    struct Plan {
        std::string dataDir;
        /// The window's size as asked: the screen's size until the window gives its own.
        int width = 0, height = 0;
        /// The stand-in notch and home indicator, in window units as asked.
        weave::SafeAreaInsets safeArea{};
        /// A recorded run played as the first scene, when not empty.
        std::string replayFile;
    };

    /// `soundLog` hears the sound device for as long as it lives: it outlives the world.
    WorldAhead(Plan plan, weave::Log& soundLog);
    /// Joins a thread still running.
    ~WorldAhead();
    WorldAhead(const WorldAhead&) = delete;
    WorldAhead& operator=(const WorldAhead&) = delete;

    /// Waits for the world and gives it its sound device; false with `error` when the replay
    /// cannot be played (the world is made all the same).
    bool join(std::string& error);
    /// After join(): the world, and its platform (owned by the world).
    std::unique_ptr<weave::World>& world() { return world_; }
    weave::DesktopPlatform& platform() { return *platform_; }

private:
    void build(const Plan& plan, weave::Log& soundLog);

    std::unique_ptr<weave::World> world_;
    weave::DesktopPlatform* platform_ = nullptr;
    /// The world's stand-in for its sound device (owned by the world), and the device.
    weave::LateAudioDevice* sound_ = nullptr;
    std::unique_ptr<weave::AudioDevice> device_;
    std::string error_;
    std::thread thread_;
};
