#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

/// The ears of the game: the global volume every sound is scaled by, and the backend that
/// makes sources heard (silent unless the front end installs one).
class AudioListener final : public WorldService {
public:
    explicit AudioListener(World& world);

    float Volume() const { return volume_; }
    /// Clamped to [0, 1]; 0 silences everything whatever the sources' own volumes.
    void SetVolume(float volume);

    AudioBackend& Backend() { return *backend_; }
    /// Install before anything plays: voices of the previous backend are not carried over.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

private:
    std::unique_ptr<AudioBackend> backend_;
    float volume_ = 1;
};

}  // namespace engine
