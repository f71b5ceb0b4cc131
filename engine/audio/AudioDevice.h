#pragma once
// Where audio sources send their sound.
//
// Every audio source owns one voice on the device: its main clip (the music) plays there, and
// its one-shot effects are grouped under it, overlapping freely. The voice's volume and mute
// apply to the main clip and to its one-shots alike; pause, resume and stop apply only to the
// main clip, so an effect that is still sounding runs to its end.
//
// Requests are fire-and-forget: nothing returns a result the caller must wait for, so a device
// may queue them for an audio thread (OpenAL) or hand them to the page (the web build). The
// device keeps the clips it is given alive while it needs them and may cache their decoded
// buffers by clip. The recording device (headless, and the fallback when no sound device
// opens) keeps a list of the requests instead of playing them.

#include <cstdint>
#include <memory>

namespace weave {

struct AudioClip;

class AudioDevice {
public:
    using VoiceId = uint32_t;

    virtual ~AudioDevice() = default;

    /// A new voice, silent until told to play; closed with closeVoice.
    virtual VoiceId openVoice() = 0;
    /// Ends whatever the voice still plays, one-shots included.
    virtual void closeVoice(VoiceId voice) = 0;

    /// Starts `clip` on the voice's main channel from its beginning, replacing what was there.
    virtual void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void pause(VoiceId voice) = 0;
    /// Continues a paused main clip where it stopped.
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    /// Plays `clip` once alongside whatever the voice plays, at `volumeScale` times the
    /// voice's volume.
    virtual void playOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;

    /// 0..1, applied to the main clip and the one-shots, sounding ones included.
    virtual void setVolume(VoiceId voice, float volume) = 0;
    /// Silences the voice without stopping it; its clips keep their place.
    virtual void setMute(VoiceId voice, bool muted) = 0;
    /// Whether the main clip starts over at its end; takes effect on the playing clip.
    virtual void setLoop(VoiceId voice, bool loop) = 0;
};

}  // namespace weave
