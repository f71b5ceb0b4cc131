/*
 * Turns playback and setting requests into entries through record(), which enforces the capacity,
 * and keeps a table of open voices with their last volume. Opening or closing a voice changes only
 * that table and leaves no entry. setVolume updates the table before it records, and later
 * requests other than one-shots read the volume back through volumeOf.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace weave {

namespace {
std::string_view nameOf(const std::shared_ptr<const AudioClip>& clip) {
    return clip ? std::string_view(clip->name) : std::string_view();
}
}  // namespace

RecordingAudioDevice::RecordingAudioDevice(std::size_t capacity) : capacity_(capacity) {
    entries_.reserve(capacity_);
    voices_.reserve(kVoicesReserved);
}

AudioDevice::VoiceId RecordingAudioDevice::openVoice() {
    // Ids count up from 1; closing a voice does not free its id for the next one.
    VoiceId id = nextVoice_++;
    voices_.push_back({id, 1.0f});
    return id;
}

void RecordingAudioDevice::closeVoice(VoiceId voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const VoiceState& v) { return v.id == voice; });
    // An id that is unknown or already closed is ignored.
    if (it == voices_.end()) return;
    voices_.erase(it);
}

void RecordingAudioDevice::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) {
    // The name view stays valid when entries move, as it points into the clip that the entry keeps
    // alive.
    record({Kind::play, voice, nameOf(clip), volumeOf(voice), loop, false, clip});
}

void RecordingAudioDevice::pause(VoiceId voice) {
    record({Kind::pause, voice, {}, volumeOf(voice), false, false, {}});
}

void RecordingAudioDevice::resume(VoiceId voice) {
    record({Kind::resume, voice, {}, volumeOf(voice), false, false, {}});
}

void RecordingAudioDevice::stop(VoiceId voice) {
    record({Kind::stop, voice, {}, volumeOf(voice), false, false, {}});
}

void RecordingAudioDevice::playOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                                       float volumeScale) {
    record({Kind::oneShot, voice, nameOf(clip), volumeScale, false, false, clip});
}

void RecordingAudioDevice::setVolume(VoiceId voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
    record({Kind::volume, voice, {}, volume, false, false, {}});
}

void RecordingAudioDevice::setMute(VoiceId voice, bool muted) {
    record({Kind::mute, voice, {}, volumeOf(voice), false, muted, {}});
}

void RecordingAudioDevice::setLoop(VoiceId voice, bool loop) {
    record({Kind::loop, voice, {}, volumeOf(voice), loop, false, {}});
}

float RecordingAudioDevice::volumeOf(VoiceId voice) const {
    for (auto& v : voices_)
        if (v.id == voice) return v.volume;
    // A voice not in the table reports full volume, as a fresh one does.
    return 1.0f;
}

void RecordingAudioDevice::record(Entry entry) {
    // When full, the older half goes at once: the list keeps its memory, so a long session
    // recording into it allocates nothing once it has grown.
    if (capacity_ > 0 && entries_.size() >= capacity_) {
        // With 5 entries at capacity 5, 2 go and the new one makes 4. At capacity 1 the half
        // rounds to 0, so the minimum of 1 makes room.
        size_t drop = std::max<size_t>(1, entries_.size() / 2);
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += drop;
    }
    if (capacity_ == 0) {
        ++dropped_;
        return;
    }
    entries_.push_back(std::move(entry));
}

}  // namespace weave
