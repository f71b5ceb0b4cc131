#pragma once
// The web build's sound: the audio device over the page's Web Audio (WebAudio.js).
//
// Each voice is a gain node on the page; its main clip and its one-shots play into it, so its
// volume and mute reach whatever it still sounds, and at most 24 one-shots sound at once (the
// one that started first gives way), as on the desktop's OpenAL device. A clip is handed to
// the page once, on its first play, as a buffer of its own, and dropped on a later upload once
// nothing but this cache holds the clip (a source still playing it keeps the page's copy to
// its end). The page's context starts on the first touch, and is suspended while the page is
// hidden (WebBackend).

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace weave {

class Log;

class WebAudioDevice : public AudioDevice {
public:
    /// The device when the page can make an audio context, else null.
    static std::unique_ptr<WebAudioDevice> open(Log& log);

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
        float volume = 1;
        bool muted = false;
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;
        int id = 0;
    };

    explicit WebAudioDevice(Log& log) : log_(log) {}
    Voice* find(VoiceId voice);
    /// The page's buffer of the clip, handed over on first use; 0 when it cannot be played.
    int bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void sendGain(const Voice& voice);

    Log& log_;
    std::vector<Voice> voices_;
    std::vector<Buffer> buffers_;
    VoiceId nextVoice_ = 1;
    int nextBuffer_ = 1;
};

/// The Web Audio device, or the silent recording device with one log line saying that sound
/// is off.
std::unique_ptr<AudioDevice> openWebAudio(Log& log);

}  // namespace weave
