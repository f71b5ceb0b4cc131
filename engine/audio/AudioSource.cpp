#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace weave {

AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource>(o), clip(o.clip), loop(o.loop), volume(o.volume), mute(o.mute) {}

AudioDevice::VoiceId AudioSource::voice() {
    if (!hasVoice_) {
        AudioDevice& device = world().audio();
        voice_ = device.openVoice();
        hasVoice_ = true;
        // A fresh voice plays at full volume, unmuted, without looping; send only the
        // differences.
        sentVolume_ = 1;
        sentMute_ = false;
        sentLoop_ = false;
    }
    return voice_;
}

void AudioSource::syncSettings() {
    AudioDevice& device = world().audio();
    AudioDevice::VoiceId v = voice();
    float vol = clamp01(volume);
    if (vol != sentVolume_) {
        device.setVolume(v, vol);
        sentVolume_ = vol;
    }
    if (mute != sentMute_) {
        device.setMute(v, mute);
        sentMute_ = mute;
    }
    if (state_ != State::stopped && clip != playing_) {
        device.stop(v);
        state_ = State::stopped;
        playhead_ = 0;
        playing_.reset();
    }
    if (loop != sentLoop_) {
        device.setLoop(v, loop);
        sentLoop_ = loop;
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    clip->finish();
    AudioDevice::VoiceId v = voice();
    // The play request carries the loop flag and replaces the old clip by itself.
    sentLoop_ = loop;
    if (state_ != State::stopped) playing_ = clip;
    syncSettings();
    world().audio().play(v, clip, loop);
    state_ = State::playing;
    playing_ = clip;
    playhead_ = 0;
    startFrame_ = world().time().frameCount;
}

void AudioSource::Pause() {
    if (state_ != State::playing) return;
    syncSettings();
    if (state_ != State::playing) return;  // the clip was swapped, which stopped it
    world().audio().pause(voice());
    state_ = State::paused;
}

void AudioSource::UnPause() {
    if (state_ != State::paused) return;
    syncSettings();
    if (state_ != State::paused) return;
    world().audio().resume(voice());
    state_ = State::playing;
}

void AudioSource::Stop() {
    if (state_ == State::stopped) return;
    world().audio().stop(voice());
    state_ = State::stopped;
    playhead_ = 0;
    playing_.reset();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    oneShot->finish();
    syncSettings();
    world().audio().playOneShot(voice(), std::move(oneShot), std::max(0.0f, volumeScale));
}

void AudioSource::Update() {
    if (hasVoice_) syncSettings();
    if (state_ != State::playing) return;
    // The frame that started the clip already passed when Play ran.
    if (world().time().frameCount == startFrame_) return;
    advancePlayhead(world().time().unscaledDeltaTime);
}

void AudioSource::advancePlayhead(float realDt) {
    float length = playing_->length();
    playhead_ += realDt;
    if (playhead_ < length) return;
    if (loop && length > 0) {
        playhead_ = std::fmod(playhead_, length);
        return;
    }
    // The device ends its own copy at the same point; nothing to tell it.
    state_ = State::stopped;
    playhead_ = 0;
    playing_.reset();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (!hasVoice_) return;
    world().audio().closeVoice(voice_);
    hasVoice_ = false;
}

}  // namespace weave
