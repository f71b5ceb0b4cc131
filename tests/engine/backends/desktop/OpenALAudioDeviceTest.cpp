// The OpenAL device against OpenAL itself, on its "null" output: a real mixer that plays to
// nowhere, so these tests need no sound card. Their checks read OpenAL's own state back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/openal/OpenALAudioDevice.h"
#include "engine/core/Log.h"

using weave::AudioClip;
using weave::OpenALAudioDevice;

namespace {

// OpenAL reads its list of outputs once per process, at its first call: name the null one
// before any test runs.
const bool kNullOutput = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

// Makes an audible sine at half amplitude. Frames are rounded down before the channels are
// multiplied in: 3 seconds in stereo are 66150 frames and 132300 samples.
std::shared_ptr<AudioClip> tone(const std::string& name, float seconds, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = channels;
    clip->sampleRate = 22050;
    size_t frames = static_cast<size_t>(seconds * clip->sampleRate);
    clip->samples.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    return clip;
}

// Members are destroyed in reverse order, so the device goes before the log it was opened with,
// and the log before the lines its sink writes to.
class OpenALDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kNullOutput);
        log.setEcho(false);
        log.addSink([this](weave::LogLevel, const std::string& line) { lines.push_back(line); });
        std::string error;
        device = OpenALAudioDevice::open(log, nullptr, error);
        // A skip in SetUp keeps the test body from running, so the tests can use the device
        // without a null check.
        if (!device) GTEST_SKIP() << "OpenAL's null output did not open: " << error;
    }

    weave::Log log;
    std::vector<std::string> lines;
    std::unique_ptr<OpenALAudioDevice> device;
};

}  // namespace

TEST(OpenALFallback, NoOutputMeansTheSilentDeviceAndOneLine) {
    weave::Log log;
    log.setEcho(false);
    std::vector<std::string> lines;
    log.addSink([&](weave::LogLevel, const std::string& line) { lines.push_back(line); });
    // An output name that cannot exist forces the fallback on every machine, with or without a
    // sound card.
    std::unique_ptr<weave::AudioDevice> device = weave::openAudioDevice(log, "no such sound output");
    // The cast gives null for any other device type, so this proves which device came back.
    EXPECT_NE(dynamic_cast<weave::RecordingAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sound is off"), std::string::npos) << lines[0];
    // The silent device takes every request.
    auto voice = device->openVoice();
    device->play(voice, tone("t", 0.1f), true);
    device->playOneShot(voice, tone("u", 0.1f), 0.5f);
    device->closeVoice(voice);
}

TEST_F(OpenALDeviceTest, MainClipPlaysPausesResumesAndStops) {
    auto music = tone("music", 3.0f, 2);
    auto voice = device->openVoice();
    device->play(voice, music, true);
    OpenALAudioDevice::MainState s = device->mainState(voice);
    EXPECT_TRUE(s.playing);
    EXPECT_TRUE(s.looping);
    EXPECT_EQ(s.clip, "music");
    EXPECT_FLOAT_EQ(s.gain, 1);

    device->setLoop(voice, false);
    EXPECT_FALSE(device->mainState(voice).looping) << "the loop flag reaches the playing clip";
    device->pause(voice);
    EXPECT_TRUE(device->mainState(voice).paused);
    device->resume(voice);
    EXPECT_TRUE(device->mainState(voice).playing);
    device->stop(voice);
    // The state is a snapshot, so it has to be fetched again after each request.
    s = device->mainState(voice);
    EXPECT_FALSE(s.playing);
    EXPECT_FALSE(s.paused);
    // Stop cleared the paused state too, which leaves resume nothing to act on.
    device->resume(voice);
    EXPECT_FALSE(device->mainState(voice).playing) << "only a paused clip resumes";

    // A new clip replaces the old one from its start.
    auto other = tone("other", 3.0f);
    device->play(voice, music, false);
    // Played straight over the first clip, with no stop in between.
    device->play(voice, other, false);
    EXPECT_EQ(device->mainState(voice).clip, "other");
    EXPECT_TRUE(device->mainState(voice).playing);
}

TEST_F(OpenALDeviceTest, VolumeAndMuteReachTheMainClipAndSoundingOneShots) {
    auto voice = device->openVoice();
    auto quiet = device->openVoice();
    device->play(voice, tone("music", 3.0f), true);
    auto coin = tone("coin", 3.0f);
    device->playOneShot(voice, coin, 0.5f);
    device->playOneShot(voice, coin, 0.25f);
    device->playOneShot(quiet, coin, 1.0f);

    // Set after the one-shots have started, so it must reach sounds already playing. Each gain is
    // the voice's volume times the shot's own scale: 0.8 x 0.5 = 0.4 and 0.8 x 0.25 = 0.2.
    device->setVolume(voice, 0.8f);
    EXPECT_FLOAT_EQ(device->mainState(voice).gain, 0.8f);
    std::vector<float> gains = device->soundingOneShotGains(voice);
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_FLOAT_EQ(gains[0], 0.4f);
    EXPECT_FLOAT_EQ(gains[1], 0.2f);

    device->setMute(voice, true);
    EXPECT_FLOAT_EQ(device->mainState(voice).gain, 0);
    for (float g : device->soundingOneShotGains(voice)) EXPECT_FLOAT_EQ(g, 0);
    EXPECT_TRUE(device->mainState(voice).playing) << "mute silences without stopping";
    ASSERT_EQ(device->soundingOneShotGains(quiet).size(), 1u);
    EXPECT_FLOAT_EQ(device->soundingOneShotGains(quiet)[0], 1) << "another voice keeps its own volume";

    device->setMute(voice, false);
    // The volume comes back without being set again, so mute is held apart from it and does not
    // overwrite it.
    EXPECT_FLOAT_EQ(device->mainState(voice).gain, 0.8f);
    // Stopping the main clip leaves its effects sounding; closing the voice ends them.
    device->stop(voice);
    EXPECT_EQ(device->soundingOneShotGains(voice).size(), 2u);
    device->closeVoice(voice);
    // Asking about a closed voice is allowed and gives an empty list.
    EXPECT_TRUE(device->soundingOneShotGains(voice).empty());
    EXPECT_EQ(device->soundingOneShotGains(quiet).size(), 1u);
}

TEST_F(OpenALDeviceTest, ClipsUploadOnceAndAFullPoolGivesWayOldestFirst) {
    auto voice = device->openVoice();
    auto hit = tone("hit", 3.0f);
    // Five plays more than the pool has sources. Each play gets its own gain, 0.01 for the first,
    // 0.02 for the second, so the gains left at the end show which plays survived. The clip lasts
    // three seconds so that none ends by itself meanwhile.
    for (int i = 0; i < OpenALAudioDevice::kOneShotSources + 5; ++i)
        device->playOneShot(voice, hit, static_cast<float>(i + 1) / 100.0f);
    EXPECT_EQ(device->bufferCount(), 1u) << "every play of a clip shares its one buffer";
    std::vector<float> gains = device->soundingOneShotGains(voice);
    ASSERT_EQ(gains.size(), static_cast<size_t>(OpenALAudioDevice::kOneShotSources));
    // The five that started first gave way: the quietest gain left is the sixth play's.
    EXPECT_FLOAT_EQ(*std::min_element(gains.begin(), gains.end()), 0.06f);
    // The loudest gain is the last play's, so a full pool makes room for new sounds and does not
    // turn them away.
    EXPECT_FLOAT_EQ(*std::max_element(gains.begin(), gains.end()),
                    static_cast<float>(OpenALAudioDevice::kOneShotSources + 5) / 100.0f);
}

TEST_F(OpenALDeviceTest, BuffersOfDroppedClipsAreReleasedAndBadClipsAreRefused) {
    auto voice = device->openVoice();
    auto kept = tone("kept", 0.2f);
    device->play(voice, kept, false);
    {
        auto gone = tone("gone", 0.2f);
        device->playOneShot(voice, gone, 1);
        // Closing the voice also ends 'kept' as its main clip, yet that buffer stays, because the
        // test still holds the clip.
        device->closeVoice(voice);  // ends the one-shot that holds the buffer
        // Assigned to the same variable, since the old voice is closed and the checks below need
        // an open one.
        voice = device->openVoice();
    }
    // By the time of the count, 'gone' has lost its last owner in the test and its buffer has been
    // released, while this play adds one for 'fresh': 'kept' and 'fresh' make two.
    device->play(voice, tone("fresh", 0.2f), false);
    EXPECT_EQ(device->bufferCount(), 2u) << "'kept' is still held by the test; 'gone' was released";

    auto bad = std::make_shared<AudioClip>();
    bad->name = "bad";
    // Six channels are more than the device accepts; 600 samples are 100 whole frames, so the
    // channel count alone is what makes the clip bad.
    bad->channels = 6;
    bad->samples.assign(600, 0.1f);
    device->play(voice, bad, false);
    // The refusal still ends 'fresh', which was playing on this voice: a failed play leaves the
    // voice empty and does not carry on with the old clip.
    EXPECT_FALSE(device->mainState(voice).playing);
    EXPECT_TRUE(device->mainState(voice).clip.empty()) << "the old clip does not linger on the source";
    // The sink was added before the device was opened, so one line in total also means that
    // opening it and playing good clips logged nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'bad'"), std::string::npos) << lines[0];
    device->play(voice, bad, false);
    EXPECT_EQ(lines.size(), 1u) << "a bad clip is reported once";
}
