#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/sound/GenericSoundClip.h"

/// Plays, schedules or stops several clips together, in list order.
class GenericSoundClipArray : public engine::Component {
public:
    std::vector<engine::Handle<GenericSoundClip>> genericSoundClips;

    void Play();
    void PlayAfterTime(float seconds);
    void Stop();
};
