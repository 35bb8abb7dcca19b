/*
 * Plays and stops a scene's sound by handing the shared GenericSoundManager a record made from the
 * component's fields. Playing, stopping and the property accessors first call InitSoundData, so
 * they need no set-up call; the first of them, even a getter, fixes the authored values. From then
 * on the setters change the record and leave the fields as they were.
 */
#include "game/sound/GenericSoundClip.h"

#include "game/sound/GenericSoundManager.h"

std::shared_ptr<GenericSoundClipData> GenericSoundClip::BuildSoundData() const {
    return std::make_shared<GenericSoundClipData>(_clipPath, _loop, _fadeIn, _volume, _isMusic, _timesToPlay,
                                                  _audioChannels);
}

void GenericSoundClip::InitSoundData() {
    // Built once and kept, because Stop must hand the manager the same record that Play did.
    if (!soundData) soundData = BuildSoundData();
}

void GenericSoundClip::Play() {
    InitSoundData();
    GenericSoundManager::Instance().PlayRepeated(soundData);
}

void GenericSoundClip::PlayAfterTime(float seconds) {
    // The record is not built here but when the delay ends, so authored fields may still change
    // until then if nothing else has built it. The call goes through the virtual Play and reaches
    // an override.
    Invoke("Play", seconds, [this] { Play(); });
}

void GenericSoundClip::Stop() {
    InitSoundData();
    GenericSoundManager::Instance().Stop(soundData);
}

void GenericSoundClip::StopInSameChannel() {
    InitSoundData();
    GenericSoundManager::Instance().CheckAudioChannels(soundData);
}

std::string GenericSoundClip::ClipPath() {
    InitSoundData();
    return soundData->_clipPath;
}
void GenericSoundClip::SetClipPath(std::string path) {
    InitSoundData();
    soundData->_clipPath = std::move(path);
}
bool GenericSoundClip::Loop() {
    InitSoundData();
    return soundData->_loop;
}
void GenericSoundClip::SetLoop(bool loop) {
    InitSoundData();
    soundData->_loop = loop;
}
bool GenericSoundClip::FadeIn() {
    InitSoundData();
    return soundData->_fadeIn;
}
void GenericSoundClip::SetFadeIn(bool fadeIn) {
    InitSoundData();
    soundData->_fadeIn = fadeIn;
}
float GenericSoundClip::Volume() {
    InitSoundData();
    return soundData->_volume;
}
void GenericSoundClip::SetVolume(float volume) {
    InitSoundData();
    soundData->_volume = volume;
}
bool GenericSoundClip::IsMusic() {
    InitSoundData();
    return soundData->_isMusic;
}
void GenericSoundClip::SetIsMusic(bool isMusic) {
    InitSoundData();
    soundData->_isMusic = isMusic;
}
int GenericSoundClip::TimesToPlay() {
    InitSoundData();
    return soundData->_timesToPlay;
}
void GenericSoundClip::SetTimesToPlay(int times) {
    InitSoundData();
    soundData->_timesToPlay = times;
}
std::vector<int> GenericSoundClip::AudioChannels() {
    InitSoundData();
    // The caller gets a copy; changes reach the record through SetAudioChannels.
    return soundData->_audioChannels;
}
void GenericSoundClip::SetAudioChannels(std::vector<int> channels) {
    InitSoundData();
    soundData->_audioChannels = std::move(channels);
}
std::shared_ptr<const engine::AudioClip> GenericSoundClip::AudioClipActual() {
    InitSoundData();
    // Empty on a fresh record, and nothing in this class fills it.
    return soundData->_audioClipActual;
}
