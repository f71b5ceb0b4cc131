// The world's default services: a headless platform, the recording sound device and the
// store in the platform's data folder. Here beside the headless backend, which is what they
// make of a world; the web build hands the world its own and so links none of them.
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/World.h"
#include "engine/platform/FilePrefsStorage.h"
#include "engine/platform/HeadlessPlatform.h"

namespace weave {

namespace {
WorldServices withDefaults(Owned<Platform> platform, Owned<AudioDevice> audio) {
    WorldServices services;
    services.platform =
        platform ? std::move(platform) : Owned<Platform>(std::make_unique<HeadlessPlatform>());
    services.audio = audio ? std::move(audio) : Owned<AudioDevice>(std::make_unique<RecordingAudioDevice>());
    services.prefsStorage = std::make_unique<FilePrefsStorage>(services.platform->persistentDataPath());
    return services;
}
}  // namespace

World::World(Owned<Platform> platform, Owned<AudioDevice> audio)
    : World(withDefaults(std::move(platform), std::move(audio))) {}

}  // namespace weave
