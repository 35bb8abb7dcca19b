#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/sound/GenericSoundClipData.h"

/// A sound a scene plays: its operations are bound to buttons, animations and event lists.
/// The record is built from the authored fields on first use; later changes of the authored
/// fields do not reach it (the properties read and write the record).
class GenericSoundClip : public engine::Component {
public:
    static constexpr int MUSIC_CHANNEL = GenericSoundClipData::MUSIC_CHANNEL;
    static constexpr int FX_CHANNEL = GenericSoundClipData::FX_CHANNEL;

    std::string _clipPath;
    bool _loop = false;
    bool _fadeIn = false;
    float _volume = 1.0f;
    bool _isMusic = false;
    int _timesToPlay = 1;
    std::vector<int> _audioChannels;
    /// Built from the fields above by InitSoundData.
    std::shared_ptr<GenericSoundClipData> soundData;

    virtual void Play();
    /// Play after `seconds` of game time (a delayed call, kept while the component is disabled).
    void PlayAfterTime(float seconds);
    virtual void Stop();
    /// Whatever plays on this clip's channels stops, and the channels are claimed without playing.
    void StopInSameChannel();
    virtual void InitSoundData();

    std::string ClipPath();
    void SetClipPath(std::string path);
    bool Loop();
    void SetLoop(bool loop);
    bool FadeIn();
    void SetFadeIn(bool fadeIn);
    float Volume();
    void SetVolume(float volume);
    bool IsMusic();
    void SetIsMusic(bool isMusic);
    int TimesToPlay();
    void SetTimesToPlay(int times);
    std::vector<int> AudioChannels();
    void SetAudioChannels(std::vector<int> channels);
    std::shared_ptr<const engine::AudioClip> AudioClipActual();

protected:
    /// A fresh record from the authored fields.
    std::shared_ptr<GenericSoundClipData> BuildSoundData() const;
};
