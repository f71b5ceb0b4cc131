/*
 * Sound calls are checked against the list of open voices and passed on to JavaScript functions on
 * the page. A call for a voice that is not open does nothing, so late calls after closeVoice are
 * harmless. Voice and buffer ids are chosen on this side and count up from 1, which leaves buffer
 * 0 to mean nothing playable. Volume and mute are kept here and sent as a single gain.
 */
#include "engine/backends/web/WebAudioDevice.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"

// WebAudio.js.
extern "C" {
// C linkage keeps these names unmangled, so that the JavaScript side can supply them. A zero from
// this call or from weave_audio_buffer means failure.
int weave_audio_open();
void weave_audio_voice(unsigned voice);
void weave_audio_close_voice(unsigned voice);
int weave_audio_buffer(int buffer, const float* samples, int frames, int channels, int sampleRate);
void weave_audio_drop_buffer(int buffer);
void weave_audio_play(unsigned voice, int buffer, int loop);
void weave_audio_pause(unsigned voice);
void weave_audio_resume(unsigned voice);
void weave_audio_stop(unsigned voice);
void weave_audio_loop(unsigned voice, int loop);
void weave_audio_gain(unsigned voice, float gain);
void weave_audio_one_shot(unsigned voice, int buffer, float scale);
}

namespace weave {

std::unique_ptr<WebAudioDevice> WebAudioDevice::open(Log& log) {
    if (!weave_audio_open()) return nullptr;
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice(log));
}

std::unique_ptr<AudioDevice> openWebAudio(Log& log) {
    if (auto device = WebAudioDevice::open(log)) {
        log.info("sound: playing through Web Audio");
        return device;
    }
    log.info("sound is off: this browser has no Web Audio; the game runs silently");
    // Callers get a working device either way and need no null check.
    return std::make_unique<RecordingAudioDevice>();
}

// --- voices ---------------------------------------------------------------------------------

WebAudioDevice::Voice* WebAudioDevice::find(VoiceId voice) {
    // The pointer returned goes stale once voices_ grows or shrinks, so use it at once and do not
    // keep it.
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

AudioDevice::VoiceId WebAudioDevice::openVoice() {
    Voice v;
    // Closed ids are not handed out again as the counter climbs, so a stale id does not reach a
    // newer voice.
    v.id = nextVoice_++;
    weave_audio_voice(v.id);
    voices_.push_back(v);
    return v.id;
}

void WebAudioDevice::closeVoice(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    weave_audio_close_voice(voice);
    voices_.erase(it);
}

void WebAudioDevice::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) {
    // A null clip is turned into buffer 0 below, before bufferFor, which reads the clip without
    // checking it.
    if (!find(voice)) return;
    // An unplayable clip still stops the old one, so nothing stale restarts.
    weave_audio_play(voice, clip ? bufferFor(clip) : 0, loop);
}

void WebAudioDevice::pause(VoiceId voice) {
    if (find(voice)) weave_audio_pause(voice);
}

void WebAudioDevice::resume(VoiceId voice) {
    if (find(voice)) weave_audio_resume(voice);
}

void WebAudioDevice::stop(VoiceId voice) {
    if (find(voice)) weave_audio_stop(voice);
}

void WebAudioDevice::playOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!find(voice) || !clip) return;
    // The scale has no upper limit, unlike setVolume: 1.5 goes through as 1.5, while -1 becomes 0.
    // An unplayable clip sends nothing, leaving the voice's main clip alone.
    if (int buffer = bufferFor(clip)) weave_audio_one_shot(voice, buffer, std::max(0.0f, volumeScale));
}

void WebAudioDevice::setVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    sendGain(*v);
}

void WebAudioDevice::setMute(VoiceId voice, bool muted) {
    Voice* v = find(voice);
    if (!v) return;
    v->muted = muted;
    sendGain(*v);
}

void WebAudioDevice::setLoop(VoiceId voice, bool loop) {
    if (find(voice)) weave_audio_loop(voice, loop);
}

void WebAudioDevice::sendGain(const Voice& voice) {
    // Muting leaves the stored volume as it is: setVolume(0.4) on a muted voice sends 0, and
    // unmuting it then sends 0.4.
    weave_audio_gain(voice.id, voice.muted ? 0.0f : voice.volume);
}

// --- buffers --------------------------------------------------------------------------------

int WebAudioDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Clips match by pointer, not by content. The cache's own reference keeps a clip's address
    // from being reused, so a match cannot be a different clip. An unplayable clip is found here
    // too, and gives 0.
    for (const Buffer& b : buffers_)
        if (b.clip == clip) return b.id;

    // A count of 1 means that only the cache still holds the clip. This sweep runs only when a new
    // clip comes in, so a released clip keeps its samples until then.
    std::erase_if(buffers_, [](const Buffer& b) {
        if (b.clip.use_count() > 1) return false;
        weave_audio_drop_buffer(b.id);
        return true;
    });
    const std::size_t frames = clip->frameCount();
    const int id = nextBuffer_++;
    // The cheap checks come first, so the page is handed only one or two channels, a positive rate
    // and at least one frame. A failed clip still uses up its id, which merely leaves a gap.
    if ((clip->channels != 1 && clip->channels != 2) || clip->sampleRate <= 0 || frames == 0 ||
        !weave_audio_buffer(id, clip->samples.data(), static_cast<int>(frames), clip->channels,
                            clip->sampleRate)) {
        log_.warning("sound: clip '" + clip->name + "' has no playable samples (" +
                     std::to_string(clip->channels) + " channels at " + std::to_string(clip->sampleRate) +
                     " Hz)");
        // Kept as unplayable, so that the line comes once per clip.
        buffers_.push_back({clip, 0});
        return 0;
    }
    buffers_.push_back({clip, id});
    return id;
}

}  // namespace weave
