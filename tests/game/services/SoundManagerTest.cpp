// Effects through the one source with their overlap limit, the music and the two stored
// switches.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameFixture.h"

using QuillonGames::PlayingState;
using QuillonGames::Sound;
using QuillonGames::SoundManager;
using Kind = weave::RecordingAudioDevice::Kind;

namespace {

// Records the effect and music events of the sound service, so a test can compare them with what
// the audio device was asked to play.
class SoundManagerTest : public GameFixture {
protected:
    SoundManagerTest() {
        SoundManager::EffectPlayed.subscribe(
            this, [this](const std::string& n, float v) { effects.emplace_back(n, v); });
        SoundManager::MusicAction.subscribe(this, [this](const std::string& a) { music.push_back(a); });
    }
    // The events are static and outlive the fixture. Handlers left behind would write into
    // destroyed vectors when a later test plays a sound.
    ~SoundManagerTest() override {
        SoundManager::EffectPlayed.unsubscribe(this);
        SoundManager::MusicAction.unsubscribe(this);
    }
    SoundManager& sound() { return *SoundManager::Instance(); }
    weave::RecordingAudioDevice& device() {
        // The reference form of dynamic_cast throws std::bad_cast if the world runs on another
        // audio device, so a wrong setup fails at once.
        return dynamic_cast<weave::RecordingAudioDevice&>(world.audio());
    }
    std::vector<float> oneShotVolumes() {
        std::vector<float> v;
        for (auto& e : device().entries())
            if (e.kind == Kind::oneShot) v.push_back(e.volume);
        return v;
    }
    /// A silent clip of `seconds`.
    static std::shared_ptr<weave::AudioClip> clip(float seconds) {
        auto c = std::make_shared<weave::AudioClip>();
        c->name = "test";
        // A thousand samples a second makes one sample a millisecond: clip(1.0f) holds 1000 of
        // them.
        c->sampleRate = 1000;
        c->samples.assign(static_cast<size_t>(seconds * 1000), 0.0f);
        return c;
    }

    std::vector<std::pair<std::string, float>> effects;
    std::vector<std::string> music;
};

TEST_F(SoundManagerTest, EightOverlappingPlaysSoundSevenAtFallingVolumesAndDropTheEighth) {
    startGameplay();
    // Discards whatever the start of gameplay put on the device, leaving only the plays made here.
    device().clear();
    for (int i = 0; i < 8; ++i) sound().PlaySound(sound().coin);
    // The nth play still overlapping the others sounds at 1/n. The eighth has no entry, as it is
    // neither played nor counted nor announced.
    const std::vector<float> expected{1.0f, 1 / 2.0f, 1 / 3.0f, 1 / 4.0f, 1 / 5.0f, 1 / 6.0f, 1 / 7.0f};
    step();
    EXPECT_EQ(oneShotVolumes(), expected);
    ASSERT_EQ(effects.size(), 7u);
    EXPECT_EQ(effects[0].first, sound().coin.clip->name);
    EXPECT_EQ(sound().coin.simultaneousPlayCount, 7);

    // A play is counted for 70% of its clip's length; the extra 0.05 s gives the last count time
    // to run out.
    run(0.7 * sound().coin.clip->length() + 0.05);
    EXPECT_EQ(sound().coin.simultaneousPlayCount, 0);
}

TEST_F(SoundManagerTest, APlayStopsCountingAfterSeventyPercentOfItsClip) {
    startGameplay();
    Sound oneSecond{clip(1.0f)};
    sound().PlaySound(oneSecond);
    // For a clip of one second the count drops after 0.7 s, so at 0.8 s the next play is alone
    // again and gets 1.0 instead of 1/2.
    run(0.8);
    device().clear();
    sound().PlaySound(oneSecond);
    EXPECT_EQ(oneShotVolumes(), std::vector<float>{1.0f});

    // With false as second argument the given volume is used as it is: both plays sound at 0.6
    // although an earlier one is still counted.
    sound().PlaySound(oneSecond, false, 0.6f);
    sound().PlaySound(oneSecond, false, 0.6f);
    EXPECT_EQ(oneShotVolumes(), (std::vector<float>{1.0f, 0.6f, 0.6f}));
    run(1);  // the counts run out even though every play's routine is on the service
}

TEST_F(SoundManagerTest, ASoundWithoutAClipPlaysNothingAndIsNotCounted) {
    startGameplay();
    Sound empty;
    device().clear();
    sound().PlaySound(empty);
    EXPECT_EQ(empty.simultaneousPlayCount, 0);
    EXPECT_TRUE(oneShotVolumes().empty());
    EXPECT_TRUE(effects.empty());
}

// One pair of stored values and what must follow from it. An empty optional leaves the key out of
// the store, which is not the same as storing 0. The expected values after a toggle are the stored
// numbers: 1 is muted for the first switch, 1 is music on for the second.
struct SwitchCase {
    std::optional<int> storedMute;
    std::optional<int> storedMusic;
    bool muted;
    bool musicOff;
    int muteAfterToggle;
    int musicAfterToggle;
};

class SoundSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

// Only 1 means muted and only 0 means music off, whatever else is stored.
TEST_P(SoundSwitchTest, StoredSwitchesReadAsOnlyTheExactValuesCount) {
    const SwitchCase c = GetParam();
    // Written before gameplay starts, because the checks straight after the start expect the
    // service to have taken them up.
    if (c.storedMute) world.prefs().SetInt(SoundManager::MUTE_PREF_KEY, *c.storedMute);
    if (c.storedMusic) world.prefs().SetInt(SoundManager::MUSIC_PREF_KEY, *c.storedMusic);
    startGameplay();
    EXPECT_EQ(sound().IsMuted(), c.muted);
    EXPECT_EQ(sound().IsMusicOff(), c.musicOff);
    EXPECT_EQ(sound().AudioSource()->mute, c.muted);

    std::vector<bool> muteEvents, musicEvents;
    // These handlers refer to local vectors, so both must be unsubscribed before the test returns.
    // An ASSERT in between could return early and leave them subscribed.
    SoundManager::MuteStatusChanged.subscribe(this, [&](bool m) { muteEvents.push_back(m); });
    SoundManager::MusicStatusChanged.subscribe(this, [&](bool on) { musicEvents.push_back(on); });
    sound().ToggleMute();
    sound().ToggleMusic();
    // A toggle writes the opposite of the state as read, not of the number: a stored 2 reads as
    // not muted and becomes 1.
    EXPECT_EQ(world.prefs().GetInt(SoundManager::MUTE_PREF_KEY), c.muteAfterToggle);
    EXPECT_EQ(world.prefs().GetInt(SoundManager::MUSIC_PREF_KEY), c.musicAfterToggle);
    EXPECT_EQ(muteEvents, std::vector<bool>{c.muteAfterToggle == 1});
    EXPECT_EQ(musicEvents, std::vector<bool>{c.musicAfterToggle == 1});
    EXPECT_EQ(sound().AudioSource()->mute, c.muteAfterToggle == 1);
    EXPECT_TRUE(music.empty());  // the music was stopped: the switch starts and stops nothing
    SoundManager::MuteStatusChanged.unsubscribe(this);
    SoundManager::MusicStatusChanged.unsubscribe(this);
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundSwitchTest,
                         ::testing::Values(SwitchCase{std::nullopt, std::nullopt, false, false, 1, 0},
                                           SwitchCase{0, 1, false, false, 1, 0},
                                           SwitchCase{1, 0, true, true, 0, 1},
                                           SwitchCase{2, 2, false, false, 1, 0},
                                           SwitchCase{-1, -1, false, false, 1, 0}));

TEST_F(SoundManagerTest, TheMusicFollowsItsStateAndTheSwitch) {
    startGameplay();
    sound().PauseMusic();   // stopped: nothing
    sound().ResumeMusic();  // stopped: nothing
    EXPECT_TRUE(music.empty());

    sound().PlayMusic(sound().background);
    EXPECT_TRUE(sound().AudioSource()->isPlaying());
    EXPECT_TRUE(sound().AudioSource()->loop);
    sound().ResumeMusic();  // playing: nothing
    sound().ToggleMusic();  // off: pauses
    EXPECT_EQ(sound().musicState, PlayingState::Paused);
    EXPECT_TRUE(sound().AudioSource()->isPaused());

    sound().StopMusic();
    sound().PlayMusic(sound().background);  // switched off: stays stopped
    EXPECT_EQ(sound().musicState, PlayingState::Stopped);
    sound().ToggleMusic();  // on again, but stopped music stays stopped
    EXPECT_EQ(sound().musicState, PlayingState::Stopped);
    // Three events for all the calls above: the first play, the pause caused by the switch and the
    // stop. Calls that do not fit the current state raise none.
    EXPECT_EQ(music, (std::vector<std::string>{"play", "pause", "stop"}));
}

}  // namespace
