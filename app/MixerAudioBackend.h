#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/MixerLibrary.h"
#include "engine/audio/AudioBackend.h"

namespace app {

/// Plays the game's voices on the sound card through SDL_mixer, one mixer channel per voice.
/// SDL_mixer cannot change the speed of a sound, so pitch is not heard (the sources still move
/// their positions by it).
///
/// Nothing is loaded or opened until the front end allows it (after the first frame is on
/// screen, so the sound card never holds up the first picture) and a voice is to be heard: with
/// the sound switched off, the library is never loaded at all. Until then the voices are only
/// kept; when the device opens, those still playing start (a looping one from its start, a
/// sound that has already ended not at all). When the library or the device cannot be had, the
/// game plays silently.
///
/// Loading the library and opening the device can take a tenth of a second or more (the sound
/// system is asked, sometimes for a device that is not there): it is done on a worker thread, so
/// the frames go on meanwhile, and the device is taken in on the game's thread (Poll).
class MixerAudioBackend final : public engine::AudioBackend {
public:
    using Loader = std::function<const MixerLibrary*()>;

    /// `load` gives the library the first time it is needed (null: none, silence).
    explicit MixerAudioBackend(Loader load = &MixerLibrary::Get);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    /// From now on the device may be opened, at once if a kept voice is to be heard. `opened`, when
    /// given, is called on the worker once the device is open or could not be had: the front end
    /// wakes its loop with it to Poll.
    void Allow(std::function<void()> opened = {});
    /// Takes in the device once the worker is done with it; the voices kept meanwhile start then.
    /// The front end calls it every frame.
    void Poll();
    /// Waits for a device being opened, and takes it in.
    void WaitForDevice();
    /// Whether the device is open and voices are heard.
    bool Open() const { return open_; }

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
        /// Until the device opens: the voice's clip, how it plays and when it started.
        std::shared_ptr<const engine::AudioClip> waiting;
        bool loop = false;
        bool paused = false;
        std::uint64_t startedMs = 0;
    };

    /// What the worker got: the library with the device open, or null (silence).
    struct Device {
        const MixerLibrary* mix = nullptr;
        int channels = 0;
    };

    /// Starts loading the library and opening the device once, when allowed and a kept voice is
    /// to be heard.
    void OpenWhenHeard();
    /// On the worker.
    static Device OpenDevice(const Loader& load);
    void TakeDevice(Device device);
    void StartWaitingVoices();
    /// Starts `voice` on a free channel; false when the clip cannot be played.
    bool Start(engine::VoiceId id, Voice& voice, const std::shared_ptr<const engine::AudioClip>& clip);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip);
    void FreeDroppedSounds();
    /// The channel still playing `voice`, or -1 once it finished and the channel went to another.
    int ChannelOf(engine::VoiceId voice) const;
    void ApplyVolume(const Voice& voice) const;

    Loader load_;
    std::function<void()> opened_;
    const MixerLibrary* mix_ = nullptr;  ///< set once the device is open
    bool allowed_ = false;
    bool tried_ = false;  ///< the library and the device were asked for (once)
    bool open_ = false;
    bool failed_ = false;  ///< neither will be had: silence
    std::future<Device> opening_;  ///< the worker, until the device is taken in
    std::unordered_map<const engine::AudioClip*, Sound> sounds_;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    std::vector<engine::VoiceId> channelOwner_;  ///< the last voice started on each channel
    engine::VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace app
