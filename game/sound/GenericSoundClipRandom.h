#pragma once

#include <string>
#include <vector>

#include "game/sound/GenericSoundClip.h"

/// A clip that draws its sound from a list on every play.
class GenericSoundClipRandom : public GenericSoundClip {
public:
    /// The sounds to draw from; an empty list keeps the authored `_clipPath`.
    std::vector<std::string> _clipPaths;

    /// Draws a new sound (a fresh record) and plays it.
    void Play() override;
    /// Stops the sound this clip last played; drawing a new one first would find nothing to stop.
    void Stop() override;
    void InitSoundData() override;
};
