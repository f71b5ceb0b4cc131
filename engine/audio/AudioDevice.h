#pragma once
// Where audio sources send their sound. The OpenAL device plays it; the recording device
// (headless, and the fallback when no sound device opens) keeps a list of what was played.

namespace weave {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
};

class RecordingAudioDevice : public AudioDevice {};

}  // namespace weave
