/*
 * Drives AudioSource components in a World and reads back, through a RecordingAudioDevice, which
 * requests reached the sound device and in what order. The fixture supplies one speaker object
 * with one source and two silent clips; a test sets the source's fields, calls its methods or
 * steps the world with frame(), then compares the recorded entries with isPlaying() and
 * playhead(). Changed fields reach the device at the next frame or the next request, so a test
 * needs one of these before it looks. Other tests cover clip length, the recorder's own limits,
 * and clips that a ClipMaker fills slice by slice.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipPreloader.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

using namespace weave;
using Kind = RecordingAudioDevice::Kind;

namespace {

// The product is cut to whole frames before it is multiplied by the channels, so a clip never ends
// in half a frame: 0.2 s at 1000 Hz gives 200 samples in mono and 400 in stereo. With 0 seconds
// the clip starts empty, which clipInSlices() relies on.
std::shared_ptr<AudioClip> makeClip(const std::string& name, float seconds, int rate = 1000,
                                    int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples.assign(
        static_cast<size_t>(seconds * static_cast<float>(rate)) * static_cast<size_t>(channels), 0.0f);
    return clip;
}

// Members are initialised in the order they are declared, so world has to stay first and speaker
// ahead of source. GoogleTest builds a new fixture for each test, so no entries carry over from
// one to the next.
class AudioSourceTest : public ::testing::Test {
protected:
    World world;
    // The cast is unchecked: it holds only while a default World comes with a
    // RecordingAudioDevice.
    RecordingAudioDevice& device = static_cast<RecordingAudioDevice&>(world.audio());
    SceneObject* speaker = world.createObject("speaker");
    AudioSource* source = speaker->addComponent<AudioSource>();
    std::shared_ptr<AudioClip> music = makeClip("music", 1.0f);
    std::shared_ptr<AudioClip> coin = makeClip("coin", 0.2f);

    // Needs at least one recorded entry, since back() on an empty container is undefined. Where
    // silence is expected, the tests check entries().empty() instead.
    const RecordingAudioDevice::Entry& last() const { return device.entries().back(); }
};

}  // namespace

struct ClipLengthCase {
    int rate;
    int channels;
    size_t samples;
    float seconds;
};

// Samples are divided by channels in whole numbers, then by the rate: 8001 stereo samples make
// 4000 frames, and 4000 / 8000 Hz is 0.5 s. Keeping the odd sample would give 0.5000625 s and fail
// the case.
TEST(AudioClip, LengthComesFromWholeFramesOfSamples) {
    const ClipLengthCase cases[] = {
        {44100, 1, 44100, 1.0f},
        {44100, 2, 44100, 0.5f},  // stereo: two samples a frame
        {8000, 2, 8001, 0.5f},    // a trailing half frame does not count
        {22050, 1, 22050 * 30, 30.0f},
        {0, 1, 100, 0.0f},  // unusable formats last nothing rather than dividing by zero
        {8000, 0, 100, 0.0f},
    };
    for (const auto& c : cases) {
        AudioClip clip;
        clip.sampleRate = c.rate;
        clip.channels = c.channels;
        clip.samples.assign(c.samples, 0.0f);
        EXPECT_FLOAT_EQ(clip.length(), c.seconds)
            << c.rate << " Hz, " << c.channels << " channels, " << c.samples;
    }
}

// The volume differs from the default, so it is sent ahead of the play request and the clip does
// not start at the wrong loudness. That makes two entries; the untouched mute flag adds none.
TEST_F(AudioSourceTest, PlayTellsTheDeviceTheClipLoopAndVolume) {
    source->clip = music;
    source->loop = true;
    source->volume = 0.5f;
    source->Play();

    ASSERT_EQ(device.entries().size(), 2u);
    EXPECT_EQ(device.entries()[0].kind, Kind::volume);
    EXPECT_FLOAT_EQ(device.entries()[0].volume, 0.5f);
    EXPECT_EQ(last().kind, Kind::play);
    EXPECT_EQ(last().clip, "music");
    EXPECT_TRUE(last().loop);
    EXPECT_FLOAT_EQ(last().volume, 0.5f);
    EXPECT_TRUE(source->isPlaying());
}

// The three entries are the play and the two one-shots: the default volume needs no entry, and the
// null clip is ignored without a request. All share one voice, so a one-shot is layered over the
// main clip rather than replacing it.
TEST_F(AudioSourceTest, OneShotsOverlapWithTheirScalesAndLeaveTheMusicAlone) {
    source->clip = music;
    source->Play();
    source->PlayOneShot(coin);
    source->PlayOneShot(coin, 0.5f);
    source->PlayOneShot(nullptr);

    ASSERT_EQ(device.entries().size(), 3u);
    EXPECT_EQ(device.entries()[1].kind, Kind::oneShot);
    EXPECT_EQ(device.entries()[1].clip, "coin");
    EXPECT_FLOAT_EQ(device.entries()[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(device.entries()[2].volume, 0.5f);
    EXPECT_EQ(device.entries()[2].voice, device.entries()[0].voice);
    EXPECT_TRUE(source->isPlaying());
}

// Walks one source through its states: stopped, playing, paused, playing, stopped. A call that
// does not fit the current state must leave no entry, which is why the count stays at two (play,
// pause) after the second Pause().
TEST_F(AudioSourceTest, PauseResumeAndStopFollowTheMusicState) {
    source->clip = music;
    source->UnPause();  // nothing to resume
    source->Pause();    // nothing to pause
    EXPECT_TRUE(device.entries().empty());

    source->Play();
    world.frame(0.25f);
    source->Pause();
    EXPECT_EQ(last().kind, Kind::pause);
    EXPECT_FALSE(source->isPlaying());
    world.frame(0.25f);
    EXPECT_FLOAT_EQ(source->playhead(), 0.25f) << "a paused playhead stands still";

    source->Pause();
    EXPECT_EQ(device.entries().size(), 2u) << "pausing twice asks once";
    source->UnPause();
    EXPECT_EQ(last().kind, Kind::resume);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    EXPECT_EQ(last().kind, Kind::stop);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->playhead(), 0.0f);
    source->UnPause();
    EXPECT_EQ(last().kind, Kind::stop) << "a stopped source does not resume";
}

// Play() on a paused source is a fresh start, not a resume: the playhead had reached 0.5 s and
// goes back to 0, and the device is sent a play entry.
TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source->clip = music;
    source->Play();
    world.frame(0.25f);
    world.frame(0.25f);
    source->Pause();
    source->Play();
    EXPECT_EQ(last().kind, Kind::play);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->playhead(), 0.0f);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachTheDeviceWithoutStoppingTheMusic) {
    source->clip = music;
    source->volume = 0.5f;
    source->Play();
    // Drops the volume and play entries from the start, so the indexes below count from the
    // changed settings.
    device.clear();

    source->mute = true;
    source->volume = 3.0f;  // out of range: clamped
    world.frame(0.25f);
    // Both changes go out in the one frame, volume before mute. The volume of 3.0 arrives as 1.0,
    // and the playhead still moves on by 0.25 s, because muting silences the clip without pausing
    // it.
    ASSERT_EQ(device.entries().size(), 2u);
    EXPECT_EQ(device.entries()[0].kind, Kind::volume);
    EXPECT_FLOAT_EQ(device.entries()[0].volume, 1.0f);
    EXPECT_EQ(device.entries()[1].kind, Kind::mute);
    EXPECT_TRUE(device.entries()[1].muted);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->playhead(), 0.25f);

    world.frame(0.25f);
    EXPECT_EQ(device.entries().size(), 2u) << "unchanged settings are not sent again";
    // No frame runs between this change and the one-shot, so the unmute can reach the device only
    // through the request itself.
    source->mute = false;
    source->PlayOneShot(coin);
    EXPECT_EQ(device.entries()[2].kind, Kind::mute) << "a request sends pending settings first";
    EXPECT_FALSE(device.entries()[2].muted);
    EXPECT_EQ(last().kind, Kind::oneShot);
}

// Steps of 0.25 s are exact in binary floating point, so their sums land exactly on the one-second
// end of the clip. With steps such as 0.1 s, rounding could move the end to a neighbouring frame.
TEST_F(AudioSourceTest, PlayheadRunsOnRealTimeAndAClipEndsOrLoops) {
    source->clip = music;
    source->Play();
    world.frame(0.25f);  // the frame after Play counts in full
    EXPECT_FLOAT_EQ(source->playhead(), 0.25f);

    world.time().timeScale = 0;  // game time stopped; music goes on
    // The second argument is the real time of the frame: the playhead gains 0.5 s, from 0.25 to
    // 0.75, although the time scale is 0.
    world.frame(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(source->playhead(), 0.75f);
    world.time().timeScale = 1;

    device.clear();
    world.frame(0.25f);
    EXPECT_FALSE(source->isPlaying()) << "a one-second clip ends at one second";
    EXPECT_FLOAT_EQ(source->playhead(), 0.0f);
    EXPECT_TRUE(device.entries().empty()) << "the device ends its copy by itself";

    source->loop = true;
    source->Play();
    // Five steps make 1.25 s; past the one-second end the playhead wraps and keeps the remainder
    // of 0.25 s instead of starting again from 0.
    for (int i = 0; i < 5; ++i) world.frame(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->playhead(), 0.25f);
}

// Assigning the field does nothing by itself. The next frame sees that the clip is no longer the
// one being played and sends the stop; the new clip stays silent until Play() is called.
TEST_F(AudioSourceTest, ASwappedClipStopsTheOldOne) {
    source->clip = music;
    source->Play();
    source->clip = coin;
    world.frame(0.1f);
    EXPECT_EQ(last().kind, Kind::stop);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    EXPECT_EQ(last().kind, Kind::play);
    EXPECT_EQ(last().clip, "coin");
}

// Disabling sends the stop at once, without waiting for a frame. While the source is disabled,
// requests are dropped rather than kept for later, so they leave no entry.
TEST_F(AudioSourceTest, AnInactiveSourceIsSilentAndDisablingStopsIt) {
    source->clip = music;
    source->Play();
    source->setEnabled(false);
    EXPECT_EQ(last().kind, Kind::stop);
    EXPECT_FALSE(source->isPlaying());

    device.clear();
    source->Play();
    source->PlayOneShot(coin);
    EXPECT_TRUE(device.entries().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnVoiceClosedWithIt) {
    source->clip = music;
    source->Play();
    // The clone takes over the clip pointer but neither the play state nor the voice. A shared
    // voice would let one source stop or close the sound of the other.
    SceneObject* copy = world.clone(*speaker);
    auto* copied = copy->getComponent<AudioSource>();
    EXPECT_EQ(copied->clip, music);
    EXPECT_FALSE(copied->isPlaying()) << "a clone starts stopped";
    copied->Play();
    EXPECT_NE(last().voice, device.entries()[0].voice);
    EXPECT_EQ(device.openVoiceCount(), 2u);

    world.destroyImmediate(*copy);
    // This also destroys the fixture's source, so neither speaker nor source may be used
    // afterwards.
    world.destroyImmediate(*speaker);
    EXPECT_EQ(device.openVoiceCount(), 0u);
}

// Each volume is the number of its request, which shows what was kept: of 0 to 4 with room for
// three, 0 and 1 are dropped and 2, 3 and 4 remain, oldest first.
TEST(RecordingAudioDevice, KeepsTheNewestEntriesUpToItsCapacity) {
    RecordingAudioDevice device(3);
    auto v = device.openVoice();
    auto clip = makeClip("tick", 0.1f);
    for (int i = 0; i < 5; ++i) device.playOneShot(v, clip, static_cast<float>(i));
    ASSERT_EQ(device.entries().size(), 3u);
    EXPECT_EQ(device.droppedCount(), 2u);
    EXPECT_FLOAT_EQ(device.entries().front().volume, 2.0f);
    EXPECT_FLOAT_EQ(device.entries().back().volume, 4.0f);
}

TEST(RecordingAudioDevice, TheFirstSoundsOfARunTakeNoHeapMemory) {
    // As a run starts: voices opened for the music and every pooled speaker, each played.
    RecordingAudioDevice device;
    // A name longer than any short string: recording it must not copy it.
    auto music = makeClip("background music of the first environment", 0.1f);
    // Counting starts only after the device and the clip exist, so their own storage is left out.
    bench::AllocationScope allocations;
    for (int i = 0; i < 100; ++i) {
        auto v = device.openVoice();
        device.setVolume(v, 0.5f);
        device.play(v, music, true);
        device.playOneShot(v, music, 0.25f);
    }
    // Read before the checks, so that nothing they allocate is counted. Opening a voice leaves no
    // entry, hence three entries a round and 300 in all.
    const uint64_t n = allocations.count();
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(device.entries().size(), 300u);
    EXPECT_EQ(device.openVoiceCount(), 100u);
    EXPECT_EQ(device.entries().back().clip, music->name);
}

namespace {

/// A clip of `slices` slices of one sample each, counting how many were made.
class CountingMaker : public ClipMaker {
public:
    // The counter belongs to the test and is held by plain pointer, so it has to outlive the last
    // makeSlice() call.
    CountingMaker(int slices, int* made) : slices_(slices), made_(made) {}
    bool makeSlice(std::vector<float>& samples) override {
        ++*made_;
        samples.push_back(0.5f);
        // True means the clip is complete. The size doubles as the slice count, so the vector must
        // start empty and slices must be at least 1; the test is for equality, and a call beyond
        // the last slice would return false again.
        return static_cast<int>(samples.size()) == slices_;
    }

private:
    int slices_;
    int* made_;
};

std::shared_ptr<AudioClip> clipInSlices(const std::string& name, int slices, int* made) {
    auto clip = makeClip(name, 0.0f);
    clip->maker = std::make_unique<CountingMaker>(slices, made);
    return clip;
}

}  // namespace

// Slices by frame: none, a, a, a, b, b, none. The last frame shows that nothing more is made once
// both clips are ready.
TEST_F(AudioSourceTest, ThePreloaderMakesOneSliceAFrameFromTheSecondFrameOn) {
    int madeA = 0, madeB = 0;
    auto a = clipInSlices("a", 3, &madeA);
    auto b = clipInSlices("b", 2, &madeB);
    speaker->addComponent<ClipPreloader>()->clips = {a, b};

    world.frame(1.0f / 60);
    EXPECT_EQ(madeA, 0) << "the first frame is drawn without waiting for any clip";
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(madeA, 2);
    EXPECT_EQ(madeB, 0) << "clips are made one after another";
    world.frame(1.0f / 60);
    EXPECT_TRUE(a->ready());
    EXPECT_EQ(a->samples.size(), 3u);
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_TRUE(b->ready());
    EXPECT_EQ(madeA, 3);
    EXPECT_EQ(madeB, 2) << "a ready clip is made no further";
}

// Slices by frame: none, a a, a b, b, none. The third frame needs only one slice to finish a, so
// its second goes to b.
TEST_F(AudioSourceTest, ThePreloadersSlicesAFrameRunOnIntoTheNextClip) {
    int madeA = 0, madeB = 0;
    auto a = clipInSlices("a", 3, &madeA);
    auto b = clipInSlices("b", 2, &madeB);
    auto* preloader = speaker->addComponent<ClipPreloader>();
    preloader->clips = {a, b};
    preloader->slicesPerFrame = 2;

    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(madeA, 2);
    EXPECT_EQ(madeB, 0);
    world.frame(1.0f / 60);
    EXPECT_TRUE(a->ready());
    EXPECT_EQ(madeB, 1) << "what is left of a frame's slices goes to the next clip";
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_TRUE(b->ready());
    EXPECT_EQ(madeA, 3);
    EXPECT_EQ(madeB, 2);
}

// No frame runs here: Play() and PlayOneShot() make the missing slices themselves, all four and
// both two, before the request goes to the device. A clip sent earlier would reach it with samples
// missing.
TEST_F(AudioSourceTest, AClipPlayedBeforeItIsMadeIsFinishedFirst) {
    int madeMusic = 0, madeShot = 0;
    source->clip = clipInSlices("music", 4, &madeMusic);
    source->Play();
    EXPECT_TRUE(source->clip->ready());
    EXPECT_EQ(source->clip->samples.size(), 4u);
    EXPECT_EQ(last().kind, Kind::play);

    auto shot = clipInSlices("shot", 2, &madeShot);
    source->PlayOneShot(shot);
    EXPECT_TRUE(shot->ready());
    EXPECT_EQ(last().clip, "shot");
    EXPECT_EQ(madeMusic, 4);
    EXPECT_EQ(madeShot, 2);
}
