/*
 * Hands out its own voice ids, which stay valid across attach(), and translates them to the real
 * device's ids on each forwarded request. Before attach() a request for the main clip only
 * overwrites fields of the voice's record, so the last one wins and no history is kept. attach()
 * then turns each record into a few requests on the real device. Requests for an unknown or closed
 * id are ignored.
 */
#include "engine/audio/LateAudioDevice.h"

#include <algorithm>

namespace weave {

LateAudioDevice::LateAudioDevice() { voices_.reserve(kVoicesReserved); }

// The pointer holds only until a voice is opened or closed, as either may move the list's
// elements.
LateAudioDevice::Voice* LateAudioDevice::find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void LateAudioDevice::attach(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    for (Voice& v : voices_) {
        v.real = device_->openVoice();
        // Volume and mute go before play, so the clip starts at the right level.
        device_->setVolume(v.real, v.volume);
        device_->setMute(v.real, v.muted);
        if (!v.clip) continue;
        // No position is kept, so the clip starts from its beginning. A paused one is started
        // first and then paused, which leaves resume() something to continue.
        device_->play(v.real, v.clip, v.loop);
        if (v.paused) device_->pause(v.real);
    }
    // Only the ids are needed from here on.
    for (Voice& v : voices_) v.clip.reset();
}

AudioDevice::VoiceId LateAudioDevice::openVoice() {
    Voice v;
    v.id = nextVoice_++;
    if (device_) v.real = device_->openVoice();
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void LateAudioDevice::closeVoice(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    if (device_) device_->closeVoice(it->real);
    voices_.erase(it);
}

void LateAudioDevice::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) {
    Voice* v = find(voice);
    if (!v) return;
    if (device_) return device_->play(v->real, std::move(clip), loop);
    v->clip = std::move(clip);
    v->loop = loop;
    v->paused = false;
}

void LateAudioDevice::pause(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    if (device_) return device_->pause(v->real);
    // Until attach(), paused implies a clip: pausing a stopped voice records nothing.
    v->paused = v->clip != nullptr;
}

void LateAudioDevice::resume(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    if (device_) return device_->resume(v->real);
    v->paused = false;
}

void LateAudioDevice::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    if (device_) return device_->stop(v->real);
    v->clip.reset();
    v->paused = false;
}

void LateAudioDevice::playOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Voice* v = find(voice);
    if (v && device_) device_->playOneShot(v->real, std::move(clip), volumeScale);
}

void LateAudioDevice::setVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    if (device_) return device_->setVolume(v->real, volume);
    v->volume = volume;
}

void LateAudioDevice::setMute(VoiceId voice, bool muted) {
    Voice* v = find(voice);
    if (!v) return;
    if (device_) return device_->setMute(v->real, muted);
    v->muted = muted;
}

void LateAudioDevice::setLoop(VoiceId voice, bool loop) {
    Voice* v = find(voice);
    if (!v) return;
    if (device_) return device_->setLoop(v->real, loop);
    v->loop = loop;
}

}  // namespace weave
