#pragma once
// The silent device: every request becomes an entry that tests and the simulator read and
// clear. It plays nothing, so the game runs the same with or without a sound card.
//
// The list keeps at most `capacity` entries, dropping the older half when full: as the
// fallback of a real session nobody clears it, and it must not grow for as long as the
// game runs. Its memory, and room for the voices a game opens, is taken when the device is
// made, so that the first sound of a run allocates nothing.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace weave {

class RecordingAudioDevice : public AudioDevice {
public:
    enum class Kind { play, pause, resume, stop, oneShot, volume, mute, loop };

    struct Entry {
        Kind kind = Kind::play;
        VoiceId voice = 0;
        /// Name of the clip for play and oneShot; empty otherwise. It views the clip's own
        /// name (the entry holds the clip), so recording copies no text.
        std::string_view clip;
        /// The voice's volume for play and volume; the one-shot's own scale for oneShot.
        float volume = 1;
        /// The loop flag for play and loop.
        bool loop = false;
        /// The mute flag for mute.
        bool muted = false;
        /// The clip played, for play and oneShot.
        std::shared_ptr<const AudioClip> sound;
    };

    /// Voices whose state is kept without growing the list (the game opens a few dozen).
    static constexpr std::size_t kVoicesReserved = 256;

    explicit RecordingAudioDevice(std::size_t capacity = 4096);

    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    /// Entries pushed out of the list because it was full.
    std::size_t droppedCount() const { return dropped_; }
    /// Voices opened and not yet closed.
    std::size_t openVoiceCount() const { return voices_.size(); }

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
    /// The voice's last volume, so that play entries carry it.
    float volumeOf(VoiceId voice) const;
    void record(Entry entry);

    struct VoiceState {
        VoiceId id = 0;
        float volume = 1;
    };

    std::size_t capacity_;
    std::vector<Entry> entries_;
    std::vector<VoiceState> voices_;
    std::size_t dropped_ = 0;
    VoiceId nextVoice_ = 1;
};

}  // namespace weave
