#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/sound/GenericSoundClipData.h"

namespace engine {
class Templates;
}

/// Plays every sound and the music of the game on a pool of audio sources that only grows.
/// Each record claims channels (by default one for music and one for effects): a new record on
/// a channel stops whatever held it. Lives in the persistent scene for the whole run and is
/// made on first use, so the first sound of the run creates it.
class GenericSoundManager : public engine::Component {
public:
    static constexpr const char* TEMPLATE_AUDIO_SOURCE_PATH = "AudioSource";
    static constexpr const char* INSTANCE_SOUND_MANAGER_TEMPLATE_LOCATION = "SoundManager";
    using ClipData = std::shared_ptr<GenericSoundClipData>;

    /// Template of the pooled sources; the template registered as "AudioSource" when empty.
    std::string audioSourceTemplate;
    /// The pool, in creation order; sources are never removed.
    std::vector<engine::Handle<engine::AudioSource>> _audioSources;
    /// The record that last claimed each channel.
    std::map<int, ClipData> _channel;
    /// Loaded clips by path, failed loads included (as null), so a missing clip is looked up once.
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> audioClipsCached;

    /// The manager, made from the "SoundManager" template on first use (the game's own
    /// templates are registered when the world has none of that name).
    static GenericSoundManager& Instance();
    /// Whether a live manager exists, without making one.
    static bool HasInstance();
    /// Registers the plain "SoundManager" and "AudioSource" templates where they are missing.
    static void RegisterDefaultTemplates(engine::Templates& templates);

    /// One play of `data` (channels, clip, a free source, volume); the clip, or null when it
    /// could not be loaded.
    std::shared_ptr<const engine::AudioClip> Play(const ClipData& data);
    /// Play(data, data->_timesToPlay).
    void PlayRepeated(const ClipData& data);
    /// Plays `times` times back to back, each after the previous one's length in real seconds.
    void Play(const ClipData& data, int times);
    /// A new record of `clipPath` with every default, played once.
    std::shared_ptr<const engine::AudioClip> Play(const std::string& clipPath);
    /// Stops the source that plays the record's clip.
    void Stop(const ClipData& data);
    /// Stops whatever holds the record's channels and gives them to it.
    void CheckAudioChannels(const ClipData& data);
    std::shared_ptr<const engine::AudioClip> LoadAudioClip(const ClipData& data);
    engine::AudioSource& FindNotusedAudiosource();
    /// The pooled source playing the record's clip, or null.
    engine::AudioSource* FindAudioSourceByClip(const ClipData& data) const;
    /// The record's own factor times the music or effects factor.
    float CalculateVolume(const GenericSoundClipData& data) const;

    float VolumeSFX() const { return _volumeSFX; }
    /// Sounds already playing follow at once, each by its own record's factors.
    void SetVolumeSFX(float volume);
    float VolumeMusic() const { return _volumeMusic; }
    void SetVolumeMusic(float volume);

    /// Plays again, from their start, the looping records that hold channels (focus regained).
    void EnableLoopAudios();
    /// Stops the pending repeats and every record that holds a channel (focus lost).
    void PauseAudios();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAppFocus(bool focused) override;

private:
    engine::Routine Repeat(ClipData data, int times, double wait);
    void ApplyVolumes();
    /// The record each pooled source plays (same index as the pool).
    std::vector<std::weak_ptr<GenericSoundClipData>> sourceRecords_;
    float _volumeSFX = 1.0f;
    float _volumeMusic = 1.0f;
};
