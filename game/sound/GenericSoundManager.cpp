/*
 * Turns sound records into playing audio sources. A play claims the record's channels, which stops
 * their earlier holders, then loads the clip, takes an idle source or adds one, and sets clip,
 * loop and volume before starting it. The pool and sourceRecords_ share their indexes, so volume
 * changes and stops can match a source with its record. Losing focus stops the channel holders but
 * leaves them in _channel, from which regaining focus restarts the looping ones.
 */
#include "game/sound/GenericSoundManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/sound/ButtonSoundOnOff.h"

namespace {

engine::Handle<GenericSoundManager> g_instance;
const engine::StaticState::Registrar g_reset([] { g_instance = nullptr; });

}  // namespace

void GenericSoundManager::RegisterDefaultTemplates(engine::Templates& templates) {
    if (!templates.Has(INSTANCE_SOUND_MANAGER_TEMPLATE_LOCATION)) {
        templates.Register(INSTANCE_SOUND_MANAGER_TEMPLATE_LOCATION,
                           [](engine::SceneObject& root) { root.AddComponent<GenericSoundManager>(); });
    }
    if (!templates.Has(TEMPLATE_AUDIO_SOURCE_PATH)) {
        templates.Register(TEMPLATE_AUDIO_SOURCE_PATH,
                           [](engine::SceneObject& root) { root.AddComponent<engine::AudioSource>(); });
    }
}

bool GenericSoundManager::HasInstance() { return static_cast<bool>(g_instance); }

GenericSoundManager& GenericSoundManager::Instance() {
    // Once the handle is empty, after OnDestroy or a static reset, the next call builds a manager
    // again.
    if (g_instance) return *g_instance;
    auto& world = engine::World::Current();
    auto& templates = world.Service<engine::Templates>();
    RegisterDefaultTemplates(templates);
    auto& scenes = world.Scenes();
    engine::SceneObject* object =
        templates.Instantiate(INSTANCE_SOUND_MANAGER_TEMPLATE_LOCATION, scenes.PersistentScene());
    GenericSoundManager* manager = object ? object->GetComponent<GenericSoundManager>() : nullptr;
    if (!manager) {
        // A game template without the component: the plain one keeps the sounds working.
        engine::Log::Error("The SoundManager template has no GenericSoundManager", "sound");
        manager = &scenes.PersistentScene()
                       .CreateObject(INSTANCE_SOUND_MANAGER_TEMPLATE_LOCATION)
                       .AddComponent<GenericSoundManager>();
    }
    g_instance = manager;
    return *manager;
}

void GenericSoundManager::OnCreate() {
    // The first manager created becomes the shared one; a second leaves the handle alone.
    if (!g_instance) g_instance = this;
    // The player's stored choice holds from the first sound of the run, not only once the
    // sound switch is shown.
    ButtonSoundOnOff::UpdateVolume(ButtonSoundOnOff::IsSoundEnable());
}

void GenericSoundManager::OnDestroy() {
    // Destroying a duplicate must not clear the handle to the shared manager.
    if (g_instance == this) g_instance = nullptr;
}

void GenericSoundManager::CheckAudioChannels(const ClipData& data) {
    for (const int channel : data->ChannelsToClaim()) {
        const auto it = _channel.find(channel);
        // The holder is stopped before its slot is overwritten, since Stop needs the old record to
        // find the source. A record that already holds the channel is stopped too, so playing it
        // again restarts it instead of layering it.
        if (it != _channel.end() && it->second) Stop(it->second);
        _channel[channel] = data;
    }
}

std::shared_ptr<const engine::AudioClip> GenericSoundManager::LoadAudioClip(const ClipData& data) {
    if (const auto it = audioClipsCached.find(data->_clipPath); it != audioClipsCached.end()) return it->second;
    auto clip = GetWorld().Service<engine::Resources>().LoadAudioClip(data->_clipPath);
    if (!clip)
        engine::Log::Warning(data->_clipPath + " --  LoadAudioClip --> " + (data->_isMusic ? "True" : "False"),
                             "sound");
    // Stored even when null, so the warning above is logged once per path, not on each play.
    audioClipsCached[data->_clipPath] = clip;
    return clip;
}

engine::AudioSource& GenericSoundManager::FindNotusedAudiosource() {
    for (const auto& source : _audioSources) {
        if (source && !source->IsPlaying()) return *source;
    }
    auto& templates = GetWorld().Service<engine::Templates>();
    RegisterDefaultTemplates(templates);
    const std::string name = audioSourceTemplate.empty() ? TEMPLATE_AUDIO_SOURCE_PATH : audioSourceTemplate;
    engine::SceneObject* object = templates.Instantiate(name, Owner().GetScene(), &Owner());
    engine::AudioSource* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) source = &Owner().AddChild(TEMPLATE_AUDIO_SOURCE_PATH).AddComponent<engine::AudioSource>();
    // Both lists grow together; a source without its entry in sourceRecords_ would break the
    // shared index that Play, FindAudioSourceByClip and ApplyVolumes rely on.
    _audioSources.emplace_back(source);
    sourceRecords_.emplace_back();
    return *source;
}

float GenericSoundManager::CalculateVolume(const GenericSoundClipData& data) const {
    // A music record with _volume 0.5 under a _volumeMusic of 0.4 gives 0.2, whatever _volumeSFX
    // is.
    return data._volume * (data._isMusic ? _volumeMusic : _volumeSFX);
}

std::shared_ptr<const engine::AudioClip> GenericSoundManager::Play(const ClipData& data) {
    if (!data) return nullptr;
    // Channels are cleared before a source is sought, so the source just stopped can be the one
    // reused.
    CheckAudioChannels(data);
    auto clip = LoadAudioClip(data);
    engine::AudioSource& source = FindNotusedAudiosource();
    const auto index = static_cast<std::size_t>(
        std::find(_audioSources.begin(), _audioSources.end(), engine::Handle<engine::AudioSource>(&source)) -
        _audioSources.begin());
    // The entry is weak: once no channel, routine or caller holds the record, ApplyVolumes leaves
    // this source's volume as it is.
    sourceRecords_[index] = data;
    source.SetClip(clip);
    source.SetLoop(data->_loop);
    source.SetVolume(CalculateVolume(*data));
    source.Play();
    // After a failed load this is null, and Stop then finds no source for the record.
    data->_audioClipActual = clip;
    return clip;
}

void GenericSoundManager::PlayRepeated(const ClipData& data) {
    if (data) Play(data, data->_timesToPlay);
}

// With times 3 and a clip of 2 seconds, this plays once and starts Repeat with 2 plays left and a
// wait of 2. Repeat calls back here with 2, then 1, and that last call starts no routine. A clip
// that failed to load gives a wait of 0.
void GenericSoundManager::Play(const ClipData& data, int times) {
    if (!data || times <= 0) return;
    const auto clip = Play(data);
    if (times - 1 > 0) StartRoutine(Repeat(data, times - 1, clip ? clip->Length() : 0.0));
}

// The record is taken by value, so the routine's own copy keeps it alive across the wait.
engine::Routine GenericSoundManager::Repeat(ClipData data, int times, double wait) {
    // Real seconds: the sound plays on while the game's time is slowed or stopped.
    GetWorld().Frames().WakeIn(wait);
    co_await engine::WaitForSecondsRealtime(wait);
    Play(data, times);
}

std::shared_ptr<const engine::AudioClip> GenericSoundManager::Play(const std::string& clipPath) {
    return Play(std::make_shared<GenericSoundClipData>(clipPath));
}

engine::AudioSource* GenericSoundManager::FindAudioSourceByClip(const ClipData& data) const {
    if (!data || !data->_audioClipActual) return nullptr;
    // The source this very record started comes first; another record's source playing the
    // same clip only when the record's own has moved on to something else.
    for (std::size_t i = 0; i < _audioSources.size(); ++i) {
        // The clip is compared as well, because a record played with different clips can be listed
        // for several sources, and the one with its latest clip is wanted.
        if (_audioSources[i] && sourceRecords_[i].lock() == data && _audioSources[i]->Clip() == data->_audioClipActual)
            return _audioSources[i].Get();
    }
    for (const auto& source : _audioSources) {
        if (source && source->Clip() == data->_audioClipActual) return source.Get();
    }
    return nullptr;
}

void GenericSoundManager::Stop(const ClipData& data) {
    if (engine::AudioSource* source = FindAudioSourceByClip(data)) source->Stop();
}

// Each volume is worked out again from the record, not from the source's present volume, so
// changes do not pile up: an effect with _volume 0.5 goes to 0 when _volumeSFX is 0 and back to
// 0.5 when it is 1.
void GenericSoundManager::ApplyVolumes() {
    for (std::size_t i = 0; i < _audioSources.size(); ++i) {
        if (!_audioSources[i]) continue;
        if (const auto record = sourceRecords_[i].lock()) _audioSources[i]->SetVolume(CalculateVolume(*record));
    }
}

void GenericSoundManager::SetVolumeSFX(float volume) {
    _volumeSFX = volume;
    ApplyVolumes();
}

void GenericSoundManager::SetVolumeMusic(float volume) {
    _volumeMusic = volume;
    ApplyVolumes();
}

void GenericSoundManager::PauseAudios() {
    // Pending repeats go first, so none can start a sound after the channels fall silent.
    // EnableLoopAudios does not bring them back.
    StopAllRoutines();
    for (const auto& [channel, record] : _channel) {
        if (record) Stop(record);
    }
}

void GenericSoundManager::EnableLoopAudios() {
    // Play writes to _channel through CheckAudioChannels, so the records are gathered before any
    // is played. One that holds two channels is gathered once; otherwise its second start would
    // cut off the first.
    std::vector<ClipData> loops;
    for (const auto& [channel, record] : _channel) {
        if (record && record->_loop && std::find(loops.begin(), loops.end(), record) == loops.end())
            loops.push_back(record);
    }
    for (const auto& record : loops) Play(record);
}

void GenericSoundManager::OnAppFocus(bool focused) {
    if (focused) {
        EnableLoopAudios();
    } else {
        PauseAudios();
    }
}
