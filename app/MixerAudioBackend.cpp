/*
 * Plays clips through a table of SDL_mixer functions, opening the audio device on a worker thread
 * only once playing is allowed and some voice could be heard. Until then voices wait in voices_
 * with their clip and start time. Poll, which Play calls, or WaitForDevice takes the finished
 * device and starts the voices that are not over yet; without a device they are dropped and Play
 * returns 0 from then on. Once open, each started voice owns a mixer channel, and decoded chunks
 * are shared between voices of the same clip.
 */
#include "app/MixerAudioBackend.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace app {

namespace {
constexpr int Channels = 32;

bool Heard(float volume, float master) { return volume > 0.0f && master > 0.0f; }
}  // namespace

MixerAudioBackend::MixerAudioBackend(Loader load) : load_(std::move(load)) {}

MixerAudioBackend::~MixerAudioBackend() {
    // An opening still under way is waited for, since the device it yields has to be closed here.
    if (opening_.valid()) {
        // Closed again at once if it has just been opened.
        const Device device = opening_.get();
        mix_ = device.mix;
        open_ = device.mix != nullptr;
    }
    if (!open_) return;
    // Channels are halted before the chunks they may be playing are freed, and both come before
    // the device is closed.
    mix_->HaltChannel(-1);
    for (auto& [key, sound] : sounds_) mix_->FreeChunk(sound.chunk);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Allow(std::function<void()> opened) {
    allowed_ = true;
    if (opened) opened_ = std::move(opened);
    OpenWhenHeard();
}

void MixerAudioBackend::OpenWhenHeard() {
    if (!allowed_ || tried_) return;
    // A voice that is paused or at volume 0, or a master volume of 0, does not open the device.
    // Whatever can change this calls OpenWhenHeard again: Play, SetPaused, Update and
    // SetMasterVolume.
    const bool heard = std::ranges::any_of(
        voices_, [&](const auto& item) { return !item.second.paused && Heard(item.second.volume, master_); });
    if (!heard) return;
    tried_ = true;
    // The worker gets copies of the loader and the callback and touches no member; its result
    // travels through the future. `opened` runs on the worker thread, even when no device could be
    // opened.
    opening_ = std::async(std::launch::async, [load = load_, opened = opened_] {
        const Device device = OpenDevice(load);
        // Not one of SDL's own threads: what SDL keeps for this thread (its error text) is freed here.
        SDL_TLSCleanup();
        if (opened) opened();
        return device;
    });
}

MixerAudioBackend::Device MixerAudioBackend::OpenDevice(const Loader& load) {
    const MixerLibrary* mix = load ? load() : nullptr;
    if (!mix) return {};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        engine::Log::Info(std::string("no audio device, playing silently: ") + SDL_GetError(), "audio");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {};
    }
    mix->Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // The mixer reports how many channels it really allocated, and TakeDevice sizes channelOwner_
    // by that number.
    return {mix, mix->AllocateChannels(Channels)};
}

void MixerAudioBackend::Poll() {
    // A wait of zero only asks whether the result is there, so Poll does not block. get() leaves
    // the future invalid, so the device is taken once.
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeDevice(opening_.get());
}

void MixerAudioBackend::WaitForDevice() {
    if (opening_.valid()) TakeDevice(opening_.get());
}

void MixerAudioBackend::TakeDevice(Device device) {
    if (!device.mix) {
        failed_ = true;
        voices_.clear();
        return;
    }
    mix_ = device.mix;
    open_ = true;
    channelOwner_.assign(static_cast<std::size_t>(std::max(0, device.channels)), 0);
    StartWaitingVoices();
}

void MixerAudioBackend::StartWaitingVoices() {
    const std::uint64_t now = SDL_GetTicks64();
    std::vector<engine::VoiceId> ids;
    // The ids are copied first because Start can erase other voices from voices_ during the loop.
    for (const auto& [id, voice] : voices_) ids.push_back(id);
    // In the order they were asked for, so a later voice wins a channel as it would have.
    std::ranges::sort(ids);
    for (const engine::VoiceId id : ids) {
        const auto it = voices_.find(id);
        if (it == voices_.end()) continue;  // its channel went to a later voice
        Voice& voice = it->second;
        const std::shared_ptr<const engine::AudioClip> clip = std::exchange(voice.waiting, nullptr);
        // A clip of 2 s asked for at 1000 ms still starts at 2500 ms, from its beginning, but is
        // dropped at 3000 ms, when 2000 >= 2000. Looping voices do not run out.
        const bool over = !voice.loop && static_cast<double>(now - voice.startedMs) >= 1000.0 * clip->Length();
        if (over || !Start(id, voice, clip)) voices_.erase(id);
    }
}

// Channel -1 asks the mixer for any free channel; when none is free, the voice is refused. Erasing
// the channel's former voice spares `id` itself, because `voice` may be a reference into voices_.
bool MixerAudioBackend::Start(engine::VoiceId id, Voice& voice, const std::shared_ptr<const engine::AudioClip>& clip) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    const int channel = mix_->PlayChannelTimed(-1, chunk, voice.loop ? -1 : 0, -1);
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return false;
    // The voice that had this channel before has finished.
    std::erase_if(voices_, [&](const auto& item) { return item.first != id && item.second.channel == channel; });
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    voice.channel = channel;
    ApplyVolume(voice);
    // A voice paused while it waited takes its channel now and is held there until resumed.
    if (voice.paused) mix_->Pause(channel);
    return true;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    // Dropped sounds go first because sounds_ is keyed by the clip's address: a new clip placed
    // where a dropped one lay would otherwise find the old chunk.
    FreeDroppedSounds();
    if (const auto it = sounds_.find(clip.get()); it != sounds_.end()) return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (const auto& bytes = clip->FileBytes(); bytes && !bytes->empty()) {
        chunk = mix_->LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    } else if (!clip->Path().empty()) {
        chunk = mix_->LoadWAV_RW(SDL_RWFromFile(clip->Path().c_str(), "rb"), 1);
    }
    if (!chunk) {
        engine::Log::Warning("cannot play the sound " + clip->Name() + ": " + SDL_GetError(), "audio");
        return nullptr;
    }
    sounds_.emplace(clip.get(), Sound{clip, chunk});
    return chunk;
}

// AllocateChannels(-1) only returns the number of channels and changes nothing.
void MixerAudioBackend::FreeDroppedSounds() {
    std::erase_if(sounds_, [&](auto& item) {
        if (!item.second.clip.expired()) return false;
        // A chunk must not be freed while a channel still plays it.
        for (int channel = 0; channel < mix_->AllocateChannels(-1); ++channel) {
            if (mix_->GetChunk(channel) == item.second.chunk) mix_->HaltChannel(channel);
        }
        mix_->FreeChunk(item.second.chunk);
        return true;
    });
}

engine::VoiceId MixerAudioBackend::Play(const std::shared_ptr<const engine::AudioClip>& clip,
                                        const engine::VoiceSettings& settings) {
    Poll();
    if (!clip || failed_) return 0;
    const engine::VoiceId id = next_++;
    Voice voice;
    voice.volume = settings.volume;
    voice.loop = settings.loop;
    if (open_) {
        if (!Start(id, voice, clip)) return 0;
        voices_[id] = voice;
        return id;
    }
    // Kept until the device opens; sounds that ended meanwhile are dropped.
    const std::uint64_t now = SDL_GetTicks64();
    // Keeps voices_ from filling with ended sounds while no device is open.
    std::erase_if(voices_, [&](const auto& item) {
        const Voice& kept = item.second;
        return !kept.loop && static_cast<double>(now - kept.startedMs) >= 1000.0 * kept.waiting->Length();
    });
    voice.waiting = clip;
    voice.startedMs = now;
    voices_[id] = std::move(voice);
    OpenWhenHeard();
    return id;
}

// Gives -1 for a voice that is unknown, has no channel or has lost it to a later voice, so callers
// never touch another voice's sound.
int MixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    if (!open_) return -1;
    const auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.channel < 0) return -1;
    return channelOwner_[static_cast<std::size_t>(it->second.channel)] == voice ? it->second.channel : -1;
}

void MixerAudioBackend::Stop(engine::VoiceId voice) {
    // The channel is looked up before the voice is erased, as ChannelOf needs its entry. For a
    // voice still waiting, erasing alone keeps it from starting.
    if (const int channel = ChannelOf(voice); channel >= 0) mix_->HaltChannel(channel);
    voices_.erase(voice);
}

void MixerAudioBackend::SetPaused(engine::VoiceId voice, bool paused) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (!open_) {
        it->second.paused = paused;
        OpenWhenHeard();
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused) {
        mix_->Pause(channel);
    } else {
        mix_->Resume(channel);
    }
}

void MixerAudioBackend::Update(engine::VoiceId voice, const engine::VoiceSettings& settings) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = settings.volume;
    if (!open_) {
        // Looping can change only while the voice waits, since Start hands the loop count to the
        // mixer.
        it->second.loop = settings.loop;
        OpenWhenHeard();
        return;
    }
    if (ChannelOf(voice) >= 0) ApplyVolume(it->second);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) {
        OpenWhenHeard();
        return;
    }
    for (const auto& [id, voice] : voices_) {
        if (ChannelOf(id) >= 0) ApplyVolume(voice);
    }
}

void MixerAudioBackend::ApplyVolume(const Voice& voice) const {
    // Volume 0.5 under master 0.5 gives 0.25 * 128 = 32. The fraction is cut off, so a product
    // below 1/128 is silent.
    mix_->Volume(voice.channel, static_cast<int>(std::clamp(voice.volume, 0.0f, 1.0f) * master_ * MIX_MAX_VOLUME));
}

}  // namespace app
