#pragma once
// A place sound comes from: one main clip (the music) with a playhead, and any number of
// overlapping one-shot effects, all through one voice on the world's audio device.
//
// The playhead runs on real time, so music goes on while game time is stopped. It advances
// in Update by each frame's real time, from the frame after the one that started it. The
// settings (clip, loop, volume, mute) are plain fields: each request, and every Update, sends
// the device whatever changed since it last heard, so a field set between requests reaches
// it within a frame. Assigning another clip while one plays stops it, as a new clip has no
// place in the old one's playhead.
//
// A source that is not active and enabled ignores Play and PlayOneShot; disabling it stops
// its main clip. Both finish a clip that is still being made before they send it.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace weave {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    /// Copies the settings; the copy has its own voice and starts stopped.
    AudioSource(const AudioSource& o);

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    /// 0..1 for the main clip and the one-shots alike.
    float volume = 1;
    /// Silences without stopping: the playhead keeps moving.
    bool mute = false;

    /// Starts the clip from its beginning, also when it was playing or paused.
    void Play();
    void Pause();
    /// Continues where Pause left off; nothing unless paused.
    void UnPause();
    void Stop();
    /// Playing and not paused.
    bool isPlaying() const { return state_ == State::playing; }
    bool isPaused() const { return state_ == State::paused; }
    /// Plays `oneShot` once over whatever sounds, at `volumeScale` times `volume`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    /// Seconds into the main clip; 0 when stopped.
    float playhead() const { return playhead_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State : uint8_t { stopped, playing, paused };

    /// The voice on the world's device, opened on first use.
    AudioDevice::VoiceId voice();
    /// Sends the settings that changed since the device last heard them.
    void syncSettings();
    void advancePlayhead(float realDt);

    State state_ = State::stopped;
    float playhead_ = 0;
    /// The clip the playhead belongs to.
    std::shared_ptr<AudioClip> playing_;
    uint64_t startFrame_ = 0;

    bool hasVoice_ = false;
    AudioDevice::VoiceId voice_ = 0;
    float sentVolume_ = 1;
    bool sentMute_ = false;
    bool sentLoop_ = false;
};

}  // namespace weave
