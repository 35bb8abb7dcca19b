#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The backend of the headless game and of tests: nothing is heard, but it keeps what each
/// voice was told, so tests can check what a player would hear.
class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        bool paused = false;
    };

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    /// The voice, or null once it stopped.
    const Voice* Find(VoiceId voice) const;
    const std::map<VoiceId, Voice>& Voices() const { return voices_; }
    float MasterVolume() const { return masterVolume_; }

private:
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float masterVolume_ = 1;
};

}  // namespace engine
