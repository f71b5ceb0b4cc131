/*
 * Plays effects and music through one audio source and keeps the mute and music switches in the
 * player preferences. Effects run as routines that count overlapping plays in the shared Sound,
 * while music moves between playing, paused and stopped through musicState. Each music change that
 * takes effect is also raised as an event, even when the object has no audio source.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

namespace QuillonGames {

namespace {

// Made once, so that announcing a music action allocates nothing.
const std::string kPlay = "play";
const std::string kStop = "stop";
const std::string kPause = "pause";
const std::string kResume = "resume";

/// Plays of one sound counted as running at the same time.
constexpr int kMaxSimultaneousPlays = 7;
/// Share of a clip's length after which a play stops counting.
constexpr double kCountedShare = 0.7;

}  // namespace

void SoundManager::Awake() { weave::Instance<SoundManager>::claimOrDestroySelf(this); }

void SoundManager::Start() { SetMute(IsMuted()); }

void SoundManager::OnDestroy() { weave::Instance<SoundManager>::release(this); }

// Looked up on first use and kept; while none is found the result is null and the next call
// searches again, so callers check it.
weave::AudioSource* SoundManager::AudioSource() {
    if (!audioSource) audioSource = sceneObject().getComponent<weave::AudioSource>();
    return audioSource;
}

// --- effects -----------------------------------------------------------------------------

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    startRoutine(CRPlaySound(&sound, autoScaleVolume, maxVolumeScale));
}

weave::Routine SoundManager::CRPlaySound(Sound* sound, bool autoScaleVolume, float maxVolumeScale) {
    if (!sound->isSet()) co_return;
    // With seven plays counted, an eighth is dropped without sound or event.
    if (sound->simultaneousPlayCount >= kMaxSimultaneousPlays) co_return;
    ++sound->simultaneousPlayCount;

    float volumeScale = maxVolumeScale;
    // The count already includes this play: at a maximum of 1, the first plays at 1 and the third
    // at about 0.33.
    if (autoScaleVolume && sound->simultaneousPlayCount >= 1)
        volumeScale = maxVolumeScale / static_cast<float>(sound->simultaneousPlayCount);

    if (weave::AudioSource* source = AudioSource()) source->PlayOneShot(sound->clip, volumeScale);
    EffectPlayed.raise(sound->clip->name, volumeScale);

    // A 2 s clip gives its place back after 1.4 s. The Sound is held by pointer across this wait,
    // so it must outlive it.
    co_await weave::WaitSeconds{kCountedShare * sound->clip->length()};
    --sound->simultaneousPlayCount;
}

// --- music -------------------------------------------------------------------------------

void SoundManager::PlayMusic(const Sound& music, bool loop) {
    // A refused request leaves musicState alone and is not remembered, so switching music on later
    // does not start it.
    if (IsMusicOff()) return;
    if (weave::AudioSource* source = AudioSource()) {
        source->clip = music.clip;
        source->loop = loop;
        source->Play();
    }
    musicState = PlayingState::Playing;
    MusicAction.raise(kPlay);
}

void SoundManager::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    if (weave::AudioSource* source = AudioSource()) source->Pause();
    musicState = PlayingState::Paused;
    MusicAction.raise(kPause);
}

void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused) return;
    if (weave::AudioSource* source = AudioSource()) source->UnPause();
    musicState = PlayingState::Playing;
    MusicAction.raise(kResume);
}

// Works from any state and raises its event even when already stopped; ResumeMusic then does
// nothing, as it needs a paused track.
void SoundManager::StopMusic() {
    if (weave::AudioSource* source = AudioSource()) source->Stop();
    musicState = PlayingState::Stopped;
    MusicAction.raise(kStop);
}

// --- switches ----------------------------------------------------------------------------

bool SoundManager::IsMuted() { return world().prefs().GetInt(MUTE_PREF_KEY, UN_MUTED) == MUTED; }

bool SoundManager::IsMusicOff() { return world().prefs().GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF; }

// Changes the source only; ToggleMute stores the choice, and Start applies it again.
void SoundManager::SetMute(bool isMuted) {
    if (weave::AudioSource* source = AudioSource()) source->mute = isMuted;
}

void SoundManager::ToggleMute() {
    const bool muted = IsMuted();
    if (muted) {
        world().prefs().SetInt(MUTE_PREF_KEY, UN_MUTED);
        MuteStatusChanged.raise(false);
    } else {
        world().prefs().SetInt(MUTE_PREF_KEY, MUTED);
        MuteStatusChanged.raise(true);
    }
    SetMute(!muted);
}

void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        world().prefs().SetInt(MUSIC_PREF_KEY, MUSIC_ON);
        // Picks up any paused track, including one paused by a direct PauseMusic call before the
        // switch went off.
        if (musicState == PlayingState::Paused) ResumeMusic();
        MusicStatusChanged.raise(true);
    } else {
        world().prefs().SetInt(MUSIC_PREF_KEY, MUSIC_OFF);
        if (musicState == PlayingState::Playing) PauseMusic();
        MusicStatusChanged.raise(false);
    }
}

}  // namespace QuillonGames
