#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace app {

/// Plays the game's voices on the sound card through SDL_mixer, one mixer channel per voice.
/// SDL_mixer cannot change the speed of a sound, so pitch is not heard (the sources still move
/// their positions by it).
class MixerAudioBackend final : public engine::AudioBackend {
public:
    /// The backend on the default audio device, or null when there is none (the game then plays
    /// silently).
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip,
                         const engine::VoiceSettings& settings) override;
    void Stop(engine::VoiceId voice) override;
    void SetPaused(engine::VoiceId voice, bool paused) override;
    void Update(engine::VoiceId voice, const engine::VoiceSettings& settings) override;
    void SetMasterVolume(float volume) override;

private:
    struct Sound {
        std::weak_ptr<const engine::AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        float volume = 1;
    };

    MixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip);
    void FreeDroppedSounds();
    /// The channel still playing `voice`, or -1 once it finished and the channel went to another.
    int ChannelOf(engine::VoiceId voice) const;
    void ApplyVolume(const Voice& voice) const;

    std::unordered_map<const engine::AudioClip*, Sound> sounds_;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    std::vector<engine::VoiceId> channelOwner_;  ///< the last voice started on each channel
    engine::VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace app
