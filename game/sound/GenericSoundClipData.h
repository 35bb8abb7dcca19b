#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

/// One playable sound: which clip, how loud, music or effect, how many times in a row and which
/// channels it claims. Records are shared (the manager remembers which record holds each
/// channel and which one each source plays), so they live in a shared_ptr.
class GenericSoundClipData : public std::enable_shared_from_this<GenericSoundClipData> {
public:
    /// Default channel of music: one music plays at a time.
    static constexpr int MUSIC_CHANNEL = -1;
    /// Default channel of effects: an effect without channels cuts the previous one.
    static constexpr int FX_CHANNEL = -2;

    /// The clip last started for this record; used to find its source when stopping.
    std::shared_ptr<const engine::AudioClip> _audioClipActual;
    std::string _clipPath;
    bool _loop = false;
    /// Kept with the settings; playback does not fade.
    bool _fadeIn = false;
    /// The clip's own volume factor.
    float _volume = 1.0f;
    /// Music is scaled by the music volume, effects by the effects volume.
    bool _isMusic = false;
    int _timesToPlay = 1;
    /// Channels the clip claims; empty means its default channel.
    std::vector<int> _audioChannels;

    GenericSoundClipData() = default;
    explicit GenericSoundClipData(std::string clipPath) : _clipPath(std::move(clipPath)) {}
    GenericSoundClipData(std::string clipPath, bool loop, bool fadeIn, float volume, bool isMusic, int timesToPlay,
                         std::vector<int> audioChannels)
        : _clipPath(std::move(clipPath)),
          _loop(loop),
          _fadeIn(fadeIn),
          _volume(volume),
          _isMusic(isMusic),
          _timesToPlay(timesToPlay),
          _audioChannels(std::move(audioChannels)) {}

    const std::shared_ptr<const engine::AudioClip>& AudioClipActual() const { return _audioClipActual; }
    void SetAudioClipActual(std::shared_ptr<const engine::AudioClip> clip) { _audioClipActual = std::move(clip); }
    const std::string& ClipPath() const { return _clipPath; }
    void SetClipPath(std::string path) { _clipPath = std::move(path); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool FadeIn() const { return _fadeIn; }
    void SetFadeIn(bool fadeIn) { _fadeIn = fadeIn; }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool IsMusic() const { return _isMusic; }
    void SetIsMusic(bool isMusic) { _isMusic = isMusic; }
    int TimesToPlay() const { return _timesToPlay; }
    void SetTimesToPlay(int times) { _timesToPlay = times; }
    const std::vector<int>& AudioChannels() const { return _audioChannels; }
    void SetAudioChannels(std::vector<int> channels) { _audioChannels = std::move(channels); }
    /// The first claimed channel, or the default one of its kind when it claims none.
    int AudioChannel() const;
    /// Replaces the channels by this single one.
    void SetAudioChannel(int channel) { _audioChannels = {channel}; }
    /// The channels Play claims: the authored ones, or the default channel of its kind.
    std::vector<int> ChannelsToClaim() const;

    /// Plays the record its `_timesToPlay` times through the sound manager.
    void Play();
    void Stop();
};
