#pragma once
// Every sound effect and the music, through the one audio source on the service's object,
// and the two stored switches: sound on or muted, music on or off.
//
// Effects are one-shot plays that overlap freely; at most seven of one sound count as
// running at a time, each counted play quieter than the last (1, 1/2 … 1/7). A play stops
// counting after 70 % of its clip, while its audio runs on.
//
// Besides its own two events the service announces every counted effect (EffectPlayed,
// with the clip's name and volume scale) and every music action (MusicAction: "play",
// "stop", "pause", "resume") for the simulator and tests.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instance.h"
#include "engine/core/Link.h"
#include "game/services/Sound.h"

namespace weave {
class AudioSource;
}

namespace QuillonGames {

enum class PlayingState : int32_t { Playing = 0, Paused = 1, Stopped = 2 };

class SoundManager : public weave::ComponentOf<SoundManager> {
public:
    static SoundManager* Instance() { return weave::Instance<SoundManager>::get(); }

    Sound background;
    Sound button;
    Sound coin;
    Sound healing;
    Sound hitCar;
    Sound rewarded;
    Sound unlock;
    Sound tick;
    /// Raised by ToggleMute with the new switch; starts with no subscriber.
    static inline weave::ClassWideEvent<bool> MuteStatusChanged;
    /// Raised by ToggleMusic with the new switch; starts with no subscriber.
    static inline weave::ClassWideEvent<bool> MusicStatusChanged;
    /// The source on the service's own object; found by AudioSource() when unset.
    weave::Linked<weave::AudioSource*> audioSource{this};
    PlayingState musicState = PlayingState::Stopped;

    static inline const std::string MUTE_PREF_KEY = "MutePreference";
    static constexpr int MUTED = 1;
    static constexpr int UN_MUTED = 0;
    static inline const std::string MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_OFF = 0;
    static constexpr int MUSIC_ON = 1;

    /// Every counted effect play: the clip's name and its volume scale.
    static inline weave::ClassWideEvent<const std::string&, float> EffectPlayed;
    /// Every music action: "play", "stop", "pause" or "resume".
    static inline weave::ClassWideEvent<const std::string&> MusicAction;

    weave::AudioSource* AudioSource();

    /// Checks, counts and plays at once; the count drops 0.7 clip lengths later.
    void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
    /// `sound` must outlive the routine (the service's own sounds do).
    weave::Routine CRPlaySound(Sound* sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
    /// Restarts the music with this clip, unless the music switch is off.
    void PlayMusic(const Sound& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    /// Only a stored 1 counts as muted.
    bool IsMuted();
    /// Only a stored 0 counts as music off.
    bool IsMusicOff();
    /// Sets the source's mute flag; stores nothing.
    void SetMute(bool isMuted);
    void ToggleMute();
    void ToggleMusic();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace QuillonGames
