#pragma once
// The audio device over OpenAL: the sound of the desktop window.
//
// Each voice owns one OpenAL source for its main clip. One-shot effects play on a small
// fixed pool of sources shared by every voice; a one-shot remembers its voice and its own
// scale, so the voice's volume and mute reach effects that are still sounding. When the pool
// is full, the effect that started first gives way to the new one. A clip is uploaded to one
// static buffer on its first play and the buffer is kept for as long as the clip is alive
// (buffers whose clip nobody else holds any more are released on the next upload).
//
// OpenAL mixes on its own thread, so every request here is a few calls that return at once.
// openAudioDevice() picks this device, or the silent recording device when no sound device
// opens (as under a virtual display): one log line says which, and nothing fails. One device
// is open at a time: it keeps its OpenAL context current.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace weave {

class Log;

class OpenALAudioDevice : public AudioDevice {
public:
    /// One-shot sources shared by all voices.
    static constexpr int kOneShotSources = 24;

    /// Opens the named output (the system's default when null); null with `error` set when
    /// no device or context can be had.
    static std::unique_ptr<OpenALAudioDevice> open(Log& log, const char* deviceName, std::string& error);
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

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

    /// The output's name as OpenAL reports it.
    const std::string& deviceName() const { return deviceName_; }

    /// What OpenAL itself holds for a voice's main clip, read back from the source.
    struct MainState {
        bool playing = false;
        bool paused = false;
        bool looping = false;
        float gain = 0;
        /// Name of the clip whose buffer the source holds; empty when none.
        std::string clip;
    };
    MainState mainState(VoiceId voice) const;
    /// The voice's one-shots that OpenAL is playing now, and the gain of each.
    std::vector<float> soundingOneShotGains(VoiceId voice) const;
    /// Clip buffers uploaded and not yet released.
    std::size_t bufferCount() const { return buffers_.size(); }

private:
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;
        unsigned int id = 0;
    };
    struct Voice {
        VoiceId id = 0;
        /// The main clip's source; 0 when OpenAL had none to give.
        unsigned int source = 0;
        float volume = 1;
        bool muted = false;
    };
    struct OneShot {
        unsigned int source = 0;
        /// The voice it plays for; 0 when free.
        VoiceId owner = 0;
        float scale = 1;
        /// Order of starting, to find the oldest when the pool is full.
        uint64_t started = 0;
    };

    OpenALAudioDevice(Log& log, void* device, void* context);
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    /// The clip's buffer, uploaded on first use; 0 when the clip cannot be played.
    unsigned int bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void releaseUnusedBuffers();
    /// Whether a playing or paused source holds the buffer; stopped ones let go of it.
    bool bufferInUse(unsigned int buffer);
    /// A free one-shot source, else the one that started first.
    OneShot& takeOneShot();
    /// Sends the voice's volume and mute to its main source and its sounding one-shots.
    void applyGain(const Voice& voice);
    float gainOf(const Voice& voice, float scale) const;
    /// Logs an OpenAL error once per kind of request, so a broken device never floods the log.
    void checkError(const char* what);

    Log& log_;
    void* device_;   // ALCdevice*
    void* context_;  // ALCcontext*
    std::string deviceName_;
    std::vector<Voice> voices_;
    std::vector<OneShot> oneShots_;
    std::vector<Buffer> buffers_;
    std::vector<std::string> reportedErrors_;
    std::vector<int16_t> uploadScratch_;
    VoiceId nextVoice_ = 1;
    uint64_t oneShotCounter_ = 0;
};

/// The OpenAL device on the named output (the default when null), or the silent recording
/// device with one log line saying that sound is off.
std::unique_ptr<AudioDevice> openAudioDevice(Log& log, const char* deviceName = nullptr);

}  // namespace weave
