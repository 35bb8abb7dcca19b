/*
 * Keeps the global volume and hands it to the installed backend, a silent one from construction
 * on.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioListener::AudioListener(World& world) : backend_(std::make_unique<SilentAudioBackend>()) { (void)world; }

void AudioListener::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(volume_);
}

void AudioListener::SetBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "the listener needs a backend");
    backend_ = std::move(backend);
    // The new backend has not been told the volume, which may have been set earlier.
    backend_->SetMasterVolume(volume_);
}

}  // namespace engine
