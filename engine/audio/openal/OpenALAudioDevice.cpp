/*
 * Plays each voice's main clip on an OpenAL source of its own, while all one-shots share a pool of
 * sources made in the constructor and marked with the voice that owns them. Both kinds of play get
 * their sound from bufferFor(), which converts a clip to 16-bit once and caches the buffer by
 * clip; unused buffers are dropped when another clip is about to be uploaded. Volume and mute are
 * kept per voice and reach its main source and its one-shots as gain. A source or buffer id of 0
 * means there is none.
 */
#include "engine/audio/openal/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"

namespace weave {

namespace {

// The class holds its OpenAL handles as void pointers; these two give them back their types.
ALCdevice* asDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* asContext(void* p) { return static_cast<ALCcontext*>(p); }

/// While alive, standard error goes nowhere. The sound libraries print every backend they
/// fail to probe (ALSA's "Unknown PCM default" and the like); the game's own line says the
/// outcome instead. Only used around opening, before the mixer thread exists.
class QuietStderr {
public:
    QuietStderr() {
        saved_ = dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only if the old stream was saved, as it could not be put back otherwise.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        // After dup2 standard error has its own descriptor for the null device, so this one is no
        // longer needed.
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

/// A fresh source that plays at the listener, never attenuated by distance.
ALuint makeFlatSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    return source;
}

// A missing source reads as AL_INITIAL, so pause() and resume() turn down a voice without a source
// by their state test alone.
ALint sourceState(ALuint source) {
    ALint state = AL_INITIAL;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

int16_t toPcm16(float s) {
    float c = std::clamp(s, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(c * 32767.0f));
}

}  // namespace

// --- opening --------------------------------------------------------------------------------

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::open(Log& log, const char* deviceName,
                                                           std::string& error) {
    ALCdevice* device = nullptr;
    {
        // The inner block ends the silence as soon as the device is opened or refused, so later
        // messages reach standard error again.
        [[maybe_unused]] QuietStderr quiet;
        device = alcOpenDevice(deviceName);
    }
    if (!device) {
        error = deviceName ? std::string("OpenAL could not open the output '") + deviceName + "'"
                           : "OpenAL found no sound output";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context belongs to the device, so it is destroyed before the device is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "OpenAL opened the output but could not make a context on it";
        return nullptr;
    }
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(log, device, context));
}

// Takes over the device and the context, which open() has already made current; making sources
// needs a current context.
OpenALAudioDevice::OpenALAudioDevice(Log& log, void* device, void* context)
    : log_(log), device_(device), context_(context) {
    const ALCchar* name = alcGetString(asDevice(device_), ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
    oneShots_.reserve(kOneShotSources);
    for (int i = 0; i < kOneShotSources; ++i) {
        ALuint source = makeFlatSource();
        if (!source) break;  // a device with fewer sources still plays, with a smaller pool
        oneShots_.push_back({source, 0, 1, 0});
    }
    if (oneShots_.size() < static_cast<std::size_t>(kOneShotSources))
        log_.warning("sound: only " + std::to_string(oneShots_.size()) + " sources for effects");
}

// The order matters: OpenAL does not delete a buffer that a source still holds, so all sources go
// before the buffers. The context is then released before it is destroyed, and the device is
// closed last.
OpenALAudioDevice::~OpenALAudioDevice() {
    alcMakeContextCurrent(asContext(context_));
    for (const Voice& v : voices_)
        if (v.source) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
    for (const OneShot& o : oneShots_) {
        alSourceStop(o.source);
        alDeleteSources(1, &o.source);
    }
    for (const Buffer& b : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(asContext(context_));
    alcCloseDevice(asDevice(device_));
}

// Never returns null: when no output opens, the caller gets the recording device and can send it
// the same requests.
std::unique_ptr<AudioDevice> openAudioDevice(Log& log, const char* deviceName) {
    std::string why;
    if (auto device = OpenALAudioDevice::open(log, deviceName, why)) {
        log.info("sound: playing through " + device->deviceName());
        return device;
    }
    log.info("sound is off: " + why + "; the game runs silently");
    return std::make_unique<RecordingAudioDevice>();
}

// --- voices ---------------------------------------------------------------------------------

OpenALAudioDevice::Voice* OpenALAudioDevice::find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const OpenALAudioDevice::Voice* OpenALAudioDevice::find(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

AudioDevice::VoiceId OpenALAudioDevice::openVoice() {
    Voice v;
    v.id = nextVoice_++;
    // A voice is kept even if it gets no source. Its main clip stays silent, but its one-shots can
    // still sound, as they use the pool, and they need its volume and mute.
    v.source = makeFlatSource();
    if (!v.source) checkError("a source for a voice");
    voices_.push_back(v);
    return v.id;
}

void OpenALAudioDevice::closeVoice(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    // Pool sources are only stopped and marked free, not deleted, so that other voices can use
    // them. Clearing the owner also keeps later gain changes away from them.
    for (OneShot& o : oneShots_)
        if (o.owner == voice) {
            alSourceStop(o.source);
            o.owner = 0;
        }
    if (it->source) {
        alSourceStop(it->source);
        alDeleteSources(1, &it->source);
    }
    voices_.erase(it);
}

void OpenALAudioDevice::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) {
    Voice* v = find(voice);
    if (!v || !v->source) return;
    // OpenAL does not change the buffer of a playing or paused source, so the source is stopped
    // first. That also lets bufferFor() drop the old clip's buffer if nothing else needs it.
    alSourceStop(v->source);
    ALuint buffer = clip ? bufferFor(clip) : 0;
    // Detach the old buffer even when the new clip is unplayable, so nothing stale restarts.
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(v->source, AL_GAIN, gainOf(*v, 1));
    if (buffer) alSourcePlay(v->source);
    checkError("play");
}

void OpenALAudioDevice::pause(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || sourceState(v->source) != AL_PLAYING) return;
    alSourcePause(v->source);
}

void OpenALAudioDevice::resume(VoiceId voice) {
    Voice* v = find(voice);
    // Playing a stopped source would start it over; only a paused one continues.
    if (!v || sourceState(v->source) != AL_PAUSED) return;
    alSourcePlay(v->source);
}

void OpenALAudioDevice::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->source) return;
    alSourceStop(v->source);
}

void OpenALAudioDevice::playOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Voice* v = find(voice);
    if (!v || !clip || oneShots_.empty()) return;
    // The buffer is fetched before a source is taken, so a clip that cannot be played never cuts
    // off an effect that is sounding.
    ALuint buffer = bufferFor(clip);
    if (!buffer) return;
    OneShot& o = takeOneShot();
    alSourceStop(o.source);
    // The owner and scale stay with the source, so that applyGain() can work out its gain again
    // when the voice's volume or mute changes.
    o.owner = voice;
    o.scale = std::max(0.0f, volumeScale);
    // The counter orders the one-shots by their start, which takeOneShot() uses to find the
    // oldest.
    o.started = ++oneShotCounter_;
    alSourcei(o.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(o.source, AL_LOOPING, AL_FALSE);
    alSourcef(o.source, AL_GAIN, gainOf(*v, o.scale));
    alSourcePlay(o.source);
    checkError("a one-shot");
}

void OpenALAudioDevice::setVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    // The volume is stored even when the voice has no source, as its one-shots use it too.
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    applyGain(*v);
}

void OpenALAudioDevice::setMute(VoiceId voice, bool muted) {
    Voice* v = find(voice);
    if (!v) return;
    v->muted = muted;
    applyGain(*v);
}

void OpenALAudioDevice::setLoop(VoiceId voice, bool loop) {
    Voice* v = find(voice);
    if (!v || !v->source) return;
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// A voice at volume 0.5 plays a one-shot of scale 0.5 at gain 0.25, and its main clip, with scale
// 1, at 0.5. Mute gives 0 but leaves the stored volume alone, so unmuting brings back the old
// level.
float OpenALAudioDevice::gainOf(const Voice& voice, float scale) const {
    return voice.muted ? 0.0f : voice.volume * scale;
}

void OpenALAudioDevice::applyGain(const Voice& voice) {
    if (voice.source) alSourcef(voice.source, AL_GAIN, gainOf(voice, 1));
    // An ended one-shot keeps its owner and may be set here too; that does no harm, as its next
    // use sets the gain anew.
    for (const OneShot& o : oneShots_)
        if (o.owner == voice.id) alSourcef(o.source, AL_GAIN, gainOf(voice, o.scale));
}

// Takes the first source that is free or has ended, and otherwise the one that started longest
// ago: if all play and began as numbers 7, 5 and 9, number 5 is cut off. The pool must not be
// empty, which playOneShot() checks.
OpenALAudioDevice::OneShot& OpenALAudioDevice::takeOneShot() {
    OneShot* oldest = &oneShots_.front();
    for (OneShot& o : oneShots_) {
        if (o.owner == 0 || sourceState(o.source) != AL_PLAYING) return o;
        if (o.started < oldest->started) oldest = &o;
    }
    return *oldest;
}

// --- buffers --------------------------------------------------------------------------------

unsigned int OpenALAudioDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Clips are matched by identity, not by name or content, so two clips with the same name get a
    // buffer each. A clip already here is not read again, so later changes to its samples are not
    // heard.
    for (const Buffer& b : buffers_)
        if (b.clip == clip) return b.id;

    // Step 1: a format OpenAL takes everywhere (16-bit, mono or stereo).
    std::size_t frames = clip->frameCount();
    if ((clip->channels != 1 && clip->channels != 2) || clip->sampleRate <= 0 || frames == 0) {
        // Warns once per clip name, as the same clip may be asked for many times. The prefix keeps
        // these entries apart from the ones checkError() adds.
        if (std::find(reportedErrors_.begin(), reportedErrors_.end(), "clip:" + clip->name) ==
            reportedErrors_.end()) {
            reportedErrors_.push_back("clip:" + clip->name);
            log_.warning("sound: clip '" + clip->name + "' has no playable samples (" +
                         std::to_string(clip->channels) + " channels at " + std::to_string(clip->sampleRate) +
                         " Hz)");
        }
        // Nothing is cached for an unplayable clip, so a later play looks at it afresh.
        return 0;
    }
    // Counts whole frames only: 7 samples in stereo make 3 frames, so 6 samples are converted and
    // the odd one is left out.
    std::size_t count = frames * static_cast<std::size_t>(clip->channels);
    uploadScratch_.resize(count);
    for (std::size_t i = 0; i < count; ++i) uploadScratch_[i] = toPcm16(clip->samples[i]);

    // Step 2: make room by dropping buffers of clips that only this cache still holds.
    releaseUnusedBuffers();

    // Step 3: upload once; every later play of the clip reuses the buffer.
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        checkError("a buffer");
        return 0;
    }
    // The size is in bytes, so 6 samples give 12. OpenAL copies the data, which leaves the scratch
    // memory free for the next upload.
    alBufferData(id, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, uploadScratch_.data(),
                 static_cast<ALsizei>(count * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        log_.warning("sound: OpenAL refused the samples of clip '" + clip->name + "'");
        return 0;
    }
    // The entry shares ownership of the clip, so the clip's address cannot pass to a new clip
    // while the buffer is cached under it.
    buffers_.push_back({clip, id});
    return id;
}

bool OpenALAudioDevice::bufferInUse(unsigned int buffer) {
    // A stopped source only remembers the buffer: it lets go of it here, as nothing plays it
    // again (a new play sets its own buffer, and only a paused clip resumes).
    bool inUse = false;
    // Every source is looked at, even once a use is found, because the check also detaches the
    // buffer from those that have stopped.
    auto check = [&](ALuint source) {
        ALint held = 0;
        alGetSourcei(source, AL_BUFFER, &held);
        if (static_cast<unsigned int>(held) != buffer) return;
        ALint state = sourceState(source);
        if (state == AL_PLAYING || state == AL_PAUSED)
            inUse = true;
        else
            alSourcei(source, AL_BUFFER, 0);
    };
    for (const Voice& v : voices_)
        if (v.source) check(v.source);
    for (const OneShot& o : oneShots_) check(o.source);
    return inUse;
}

// A use count of 1 means that only the cache holds the clip; one that an audio source still refers
// to counts at least 2 and stays. The count is tested first, so bufferInUse() detaches stopped
// sources only from buffers whose clip nobody else holds. Once it returns false no source has the
// buffer, and OpenAL can delete it.
void OpenALAudioDevice::releaseUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->clip.use_count() == 1 && !bufferInUse(it->id)) {
            alDeleteBuffers(1, &it->id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- reading back ---------------------------------------------------------------------------

OpenALAudioDevice::MainState OpenALAudioDevice::mainState(VoiceId voice) const {
    MainState s;
    const Voice* v = find(voice);
    if (!v || !v->source) return s;
    ALint state = sourceState(v->source);
    s.playing = state == AL_PLAYING;
    s.paused = state == AL_PAUSED;
    ALint looping = AL_FALSE, buffer = 0;
    alGetSourcei(v->source, AL_LOOPING, &looping);
    alGetSourcei(v->source, AL_BUFFER, &buffer);
    alGetSourcef(v->source, AL_GAIN, &s.gain);
    s.looping = looping == AL_TRUE;
    // The clip is found through the cache by its buffer; a source with no buffer matches no entry
    // and leaves the name as it was.
    for (const Buffer& b : buffers_)
        if (static_cast<ALint>(b.id) == buffer) s.clip = b.clip->name;
    return s;
}

std::vector<float> OpenALAudioDevice::soundingOneShotGains(VoiceId voice) const {
    std::vector<float> gains;
    for (const OneShot& o : oneShots_) {
        // Ended one-shots keep their owner until they are reused, so the owner alone does not tell
        // that one is sounding.
        if (o.owner != voice || sourceState(o.source) != AL_PLAYING) continue;
        float gain = 0;
        alGetSourcef(o.source, AL_GAIN, &gain);
        gains.push_back(gain);
    }
    return gains;
}

// Reading the error also clears it in OpenAL. Each `what` is logged only the first time it fails,
// whatever the error code, so a request that keeps failing does not flood the log.
void OpenALAudioDevice::checkError(const char* what) {
    ALenum code = alGetError();
    if (code == AL_NO_ERROR) return;
    std::string key = what;
    if (std::find(reportedErrors_.begin(), reportedErrors_.end(), key) != reportedErrors_.end()) return;
    reportedErrors_.push_back(key);
    const ALchar* text = alGetString(code);
    log_.warning(std::string("sound: OpenAL failed on ") + what + ": " + (text ? text : "unknown error"));
}

}  // namespace weave
