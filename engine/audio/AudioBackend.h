#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

/// One playing sound of a backend; 0 is no voice.
using VoiceId = std::uint64_t;

/// How a voice sounds; the listener's volume is applied by the backend on top of `volume`.
struct VoiceSettings {
    float volume = 1;  ///< in [0, 1]; 0 for a muted source
    float pitch = 1;
    bool loop = false;
};

/// Makes sources heard. Audio sources keep their own playback time, so a backend only plays,
/// stops and adjusts voices and never reports back; one that cannot play a clip returns 0.
/// Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `clip` from its beginning.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
    /// Ends a voice; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
    /// The listener's volume in [0, 1], applied to every voice.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
