/*
 * Builds the world on a second thread that starts in the constructor and ends at join() or in the
 * destructor. build() fills the members without a lock, so world(), platform() and the error can
 * be read only after join().
 */
#include "app/desktop/WorldAhead.h"

#include "engine/audio/openal/OpenALAudioDevice.h"
#include "engine/core/StartTrace.h"
#include "game/scenes/Scenes.h"

// The header declares thread_ last, so the members build() writes are initialised before the
// thread starts.
WorldAhead::WorldAhead(Plan plan, weave::Log& soundLog)
    : thread_([this, plan = std::move(plan), &soundLog] { build(plan, soundLog); }) {}

WorldAhead::~WorldAhead() {
    if (thread_.joinable()) thread_.join();
}

bool WorldAhead::join(std::string& error) {
    if (thread_.joinable()) thread_.join();
    if (sound_ && device_) sound_->attach(std::move(device_));
    error = error_;
    return error_.empty();
}

void WorldAhead::build(const Plan& plan, weave::Log& soundLog) {
    auto sound = std::make_unique<weave::LateAudioDevice>();
    sound_ = sound.get();
    auto platform = std::make_unique<weave::DesktopPlatform>(nullptr, plan.dataDir);
    platform->setScreenSize(plan.width, plan.height);
    platform->setSafeAreaInsets(plan.safeArea);
    platform_ = platform.get();
    world_ = std::make_unique<weave::World>(std::move(platform), std::move(sound));
    platform_->attachLog(world_->log());
    if (!plan.replayFile.empty()) {
        // Played as the game's first scene: the recorded store stands in meanwhile, so the
        // player's own saved game is untouched.
        weave::RunRecording& rec = world_->replay().recordingOf();
        // A failed load stops at the &&, keeping its own error.
        if (rec.load(plan.replayFile, error_) && rec.scene != "Gameplay")
            error_ = plan.replayFile + " records the scene '" + rec.scene + "', not a run";
        if (!error_.empty()) return;
        world_->replay().play(weave::RunReplay::Pace::RealTime);
    }
    startGame(*world_);
    weave::starttrace::mark("world built");
    device_ = weave::openAudioDevice(soundLog);
    weave::starttrace::mark("sound opened");
}
