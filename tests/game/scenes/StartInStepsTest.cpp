// The page's start: the game started a step at a time, and its sound device coming only after
// the first frame, plays as the start at once does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/LateAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/scenes/Scenes.h"
#include "game/services/SoundManager.h"

using Kind = weave::RecordingAudioDevice::Kind;

namespace {

void frames(weave::World& world, int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
}

/// What a device was asked, as "kind clip" lines (voices are numbered differently).
std::vector<std::string> asked(const weave::RecordingAudioDevice& device) {
    std::vector<std::string> out;
    for (const auto& e : device.entries())
        if (e.kind == Kind::play || e.kind == Kind::oneShot)
            out.push_back((e.kind == Kind::play ? "play " : "oneShot ") + std::string(e.clip) +
                          (e.loop ? " loop" : ""));
    return out;
}

/// The renderers the first picture draws, the game started at once or a step at a time (one
/// world at a time: a world's class-wide names are its own).
size_t firstPicture(bool inSteps) {
    weave::World world;
    world.log().setEcho(false);
    if (inSteps) {
        std::vector<std::string> loaded;
        world.sceneLoaded.subscribe(&loaded, [&loaded](const std::string& name) { loaded.push_back(name); });
        const std::vector<std::function<void()>> steps = startGameSteps(world);
        EXPECT_GT(steps.size(), 3u);
        for (const auto& step : steps) {
            EXPECT_TRUE(loaded.empty()) << "loaded before its last step";
            step();
        }
        EXPECT_EQ(loaded, std::vector<std::string>{"Gameplay"});
        world.sceneLoaded.unsubscribe(&loaded);
        EXPECT_TRUE(world.sceneLoadSteps("Nowhere").empty());
    } else {
        startGame(world);
    }
    size_t drawn = 0;
    world.setDrawHook([&drawn](weave::World& w) { drawn = w.enabled<weave::MeshRenderer>().size(); });
    frames(world, 12);
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
    EXPECT_NE(world.find("playBtn"), nullptr);
    return drawn;
}

TEST(StartInSteps, BuildsTheGameTheStartAtOnceBuilds) {
    const size_t atOnce = firstPicture(false);
    EXPECT_GT(atOnce, 0u);
    EXPECT_EQ(firstPicture(true), atOnce);
}

struct LateSoundCase {
    const char* name;
    int music;  // the stored music switch
    std::vector<std::string> heard;
};

class LateSound : public ::testing::TestWithParam<LateSoundCase> {};

TEST_P(LateSound, TheFirstTapAndTheMusicReachTheDeviceMadeAfterTheFirstFrame) {
    // The same start twice: with its sound device from the beginning, and with one that comes
    // after the first frame, as the page makes it.
    std::vector<std::string> heard[2];
    for (const bool late : {false, true}) {
        auto recording = std::make_unique<weave::RecordingAudioDevice>();
        weave::RecordingAudioDevice* device = recording.get();
        std::unique_ptr<weave::AudioDevice> audio;
        weave::LateAudioDevice* standIn = nullptr;
        if (late) {
            auto lateDevice = std::make_unique<weave::LateAudioDevice>();
            standIn = lateDevice.get();
            audio = std::move(lateDevice);
        } else {
            audio = std::move(recording);
        }
        weave::World world(std::make_unique<weave::HeadlessPlatform>(), std::move(audio));
        world.log().setEcho(false);
        world.prefs().SetInt(QuillonGames::SoundManager::MUSIC_PREF_KEY, GetParam().music);
        for (const auto& step : startGameSteps(world)) step();
        frames(world, 4);
        if (standIn) standIn->attach(std::move(recording));
        frames(world, 30);
        device->clear();
        ASSERT_TRUE(weave::Button::clickByName(world, "playBtn"));
        frames(world, 180);
        heard[late] = asked(*device);
    }
    EXPECT_EQ(heard[true], heard[false]);
    EXPECT_EQ(heard[true], GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    MusicSwitch, LateSound,
    ::testing::Values(LateSoundCase{"MusicOn", 1, {"oneShot button", "play background loop"}},
                      LateSoundCase{"MusicOff", 0, {"oneShot button"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
