// The world's default services, in a file of their own: the web build hands the world its
// own and so links no headless platform or file-based store.
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/World.h"
#include "engine/platform/FilePrefsStorage.h"
#include "engine/platform/HeadlessPlatform.h"

namespace weave {

namespace {
WorldServices withDefaults(std::unique_ptr<Platform> platform, std::unique_ptr<AudioDevice> audio) {
    WorldServices services;
    services.platform = platform ? std::move(platform) : std::make_unique<HeadlessPlatform>();
    services.audio = audio ? std::move(audio) : std::make_unique<RecordingAudioDevice>();
    services.prefsStorage = std::make_unique<FilePrefsStorage>(services.platform->persistentDataPath());
    return services;
}
}  // namespace

World::World(std::unique_ptr<Platform> platform, std::unique_ptr<AudioDevice> audio)
    : World(withDefaults(std::move(platform), std::move(audio))) {}

}  // namespace weave
