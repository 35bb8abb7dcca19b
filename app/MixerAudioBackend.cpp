#include "app/MixerAudioBackend.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace app {

namespace {
constexpr int Channels = 32;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        engine::Log::Info(std::string("no audio device, playing silently: ") + SDL_GetError(), "audio");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(Channels)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, sound] : sounds_) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    FreeDroppedSounds();
    if (const auto it = sounds_.find(clip.get()); it != sounds_.end()) return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (const auto& bytes = clip->FileBytes(); bytes && !bytes->empty()) {
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    } else if (!clip->Path().empty()) {
        chunk = Mix_LoadWAV(clip->Path().c_str());
    }
    if (!chunk) {
        engine::Log::Warning("cannot play the sound " + clip->Name() + ": " + Mix_GetError(), "audio");
        return nullptr;
    }
    sounds_.emplace(clip.get(), Sound{clip, chunk});
    return chunk;
}

void MixerAudioBackend::FreeDroppedSounds() {
    std::erase_if(sounds_, [](auto& item) {
        if (!item.second.clip.expired()) return false;
        // A chunk must not be freed while a channel still plays it.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_GetChunk(channel) == item.second.chunk) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(item.second.chunk);
        return true;
    });
}

engine::VoiceId MixerAudioBackend::Play(const std::shared_ptr<const engine::AudioClip>& clip,
                                        const engine::VoiceSettings& settings) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return 0;
    // The voice that had this channel before has finished.
    std::erase_if(voices_, [&](const auto& item) { return item.second.channel == channel; });
    const engine::VoiceId id = next_++;
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    voices_[id] = {channel, settings.volume};
    ApplyVolume(voices_[id]);
    return id;
}

int MixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    return channelOwner_[static_cast<std::size_t>(it->second.channel)] == voice ? it->second.channel : -1;
}

void MixerAudioBackend::Stop(engine::VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    voices_.erase(voice);
}

void MixerAudioBackend::SetPaused(engine::VoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void MixerAudioBackend::Update(engine::VoiceId voice, const engine::VoiceSettings& settings) {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || ChannelOf(voice) < 0) return;
    it->second.volume = settings.volume;
    ApplyVolume(it->second);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [id, voice] : voices_) {
        if (ChannelOf(id) >= 0) ApplyVolume(voice);
    }
}

void MixerAudioBackend::ApplyVolume(const Voice& voice) const {
    Mix_Volume(voice.channel, static_cast<int>(std::clamp(voice.volume, 0.0f, 1.0f) * master_ * MIX_MAX_VOLUME));
}

}  // namespace app
