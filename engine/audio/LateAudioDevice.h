#pragma once
// A device that stands in for one made later: a browser page makes its sound device after
// its first frame, so that making it is no part of the start, while the world and its audio
// sources exist from the beginning.
//
// Until attach() it keeps what each voice's main clip should be doing (playing, paused or
// stopped, looped, its volume and mute) and plays nothing; attach() gives every open voice
// that state on the real device, and from then on each request goes straight through. A
// one-shot asked for before then is dropped: a browser starts sound only after a gesture,
// and none reaches the game before its first frame. Room for the voices is taken when the
// device is made, so that opening them allocates nothing.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace weave {

class LateAudioDevice : public AudioDevice {
public:
    /// Voices whose state is kept without growing the list (the game opens a few dozen).
    static constexpr std::size_t kVoicesReserved = 256;

    LateAudioDevice();

    /// The device from now on; what the voices' main clips do is given to it at once.
    void attach(std::unique_ptr<AudioDevice> device);

    VoiceId openVoice() override;
    void closeVoice(VoiceId voice) override;
    void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void playOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
    void setVolume(VoiceId voice, float volume) override;
    void setMute(VoiceId voice, bool muted) override;
    void setLoop(VoiceId voice, bool loop) override;

private:
    struct Voice {
        VoiceId id = 0;
        /// The attached device's voice; 0 before attach().
        VoiceId real = 0;
        /// The main clip; null once stopped.
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool paused = false;
        float volume = 1;
        bool muted = false;
    };
    Voice* find(VoiceId voice);

    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace weave
