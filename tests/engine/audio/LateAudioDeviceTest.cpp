// The stand-in for a sound device made after the page's first frame: what each voice's main
// clip should be doing reaches the device when it comes, and every request after goes through.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/LateAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"

using namespace weave;
using Kind = RecordingAudioDevice::Kind;

namespace {

std::shared_ptr<AudioClip> clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->samples.assign(100, 0.0f);
    return c;
}

/// The entries as "kind voice clip" lines, volume and flags where they matter.
std::vector<std::string> lines(const RecordingAudioDevice& device) {
    std::vector<std::string> out;
    for (const auto& e : device.entries()) {
        const std::string voice = " " + std::to_string(e.voice);
        switch (e.kind) {
            case Kind::play:
                out.push_back("play" + voice + " " + std::string(e.clip) + (e.loop ? " loop" : ""));
                break;
            case Kind::pause: out.push_back("pause" + voice); break;
            case Kind::resume: out.push_back("resume" + voice); break;
            case Kind::stop: out.push_back("stop" + voice); break;
            case Kind::oneShot: out.push_back("oneShot" + voice + " " + std::string(e.clip)); break;
            case Kind::volume:
                out.push_back("volume" + voice + " " + std::to_string(e.volume).substr(0, 4));
                break;
            case Kind::mute: out.push_back(std::string(e.muted ? "mute" : "unmute") + voice); break;
            case Kind::loop: out.push_back(std::string(e.loop ? "loop" : "noloop") + voice); break;
        }
    }
    return out;
}

}  // namespace

TEST(LateAudioDevice, GivesEachOpenVoiceItsMainClipsStateWhenTheDeviceComes) {
    LateAudioDevice late;
    const auto music = clip("music"), engine = clip("engine"), jingle = clip("jingle"), coin = clip("coin");
    const auto looped = late.openVoice();  // music that loops, quieter and muted
    late.play(looped, music, false);
    late.setLoop(looped, true);
    late.setVolume(looped, 0.5f);
    late.setMute(looped, true);
    const auto paused = late.openVoice();  // a clip paused before anyone could hear it
    late.play(paused, engine, false);
    late.pause(paused);
    const auto stopped = late.openVoice();  // stopped: nothing to play
    late.play(stopped, jingle, true);
    late.stop(stopped);
    const auto closed = late.openVoice();  // closed: never reaches the device
    late.play(closed, jingle, true);
    late.closeVoice(closed);
    late.playOneShot(looped, coin, 1);  // nobody could hear it: dropped
    late.resume(stopped);               // a stopped clip does not come back

    auto device = std::make_unique<RecordingAudioDevice>();
    // The device's own voice numbers differ from the stand-in's.
    device->openVoice();
    RecordingAudioDevice& real = *device;
    late.attach(std::move(device));
    EXPECT_EQ(lines(real), (std::vector<std::string>{"volume 2 0.50", "mute 2", "play 2 music loop",
                                                     "volume 3 1.00", "unmute 3", "play 3 engine", "pause 3",
                                                     "volume 4 1.00", "unmute 4"}));
    EXPECT_EQ(real.openVoiceCount(), 4u);
}

TEST(LateAudioDevice, PassesEveryRequestThroughOnceAttached) {
    LateAudioDevice late;
    const auto before = late.openVoice();
    auto device = std::make_unique<RecordingAudioDevice>();
    device->openVoice();
    RecordingAudioDevice& real = *device;
    late.attach(std::move(device));
    real.clear();

    const auto coin = clip("coin"), music = clip("music");
    const auto after = late.openVoice();
    {
        // A request in play allocates nothing on the way through.
        bench::AllocationScope allocations;
        late.playOneShot(before, coin, 0.5f);
        late.play(after, music, true);
        late.pause(after);
        late.resume(after);
        late.setVolume(before, 0.25f);
        late.setMute(after, true);
        late.setLoop(after, false);
        late.stop(after);
        EXPECT_EQ(allocations.count(), 0u);
    }
    late.closeVoice(before);
    late.playOneShot(before, coin, 1);  // a closed voice plays nothing
    EXPECT_EQ(lines(real),
              (std::vector<std::string>{"oneShot 2 coin", "play 3 music loop", "pause 3", "resume 3",
                                        "volume 2 0.25", "mute 3", "noloop 3", "stop 3"}));
    EXPECT_EQ(real.openVoiceCount(), 2u);
}
