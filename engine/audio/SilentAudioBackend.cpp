/*
 * Records voices in a map: Play adds an entry, pausing and settings changes edit it, and Stop
 * removes it.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

VoiceId SilentAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    // Ids count up from 1, so 0 stays free to mean no voice.
    const VoiceId id = next_++;
    voices_[id] = Voice{clip, settings, false};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    const auto it = voices_.find(voice);
    // Points into the map, so it holds only until that voice is stopped.
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
