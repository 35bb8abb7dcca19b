#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/sound/GenericSoundClip.h"

/// Plays, schedules or stops one clip of a list by its index (a sound per roulette prize, per
/// page...). Wrong indices and missing entries are logged and do nothing.
class GenericSoundClipArrayIndex : public engine::Component {
public:
    std::vector<engine::Handle<GenericSoundClip>> genericSoundClips;

    void Play(int index);
    void PlayAfterTime(float seconds, int index);
    void Stop(int index);

private:
    bool InRange(int index) const { return index >= 0 && static_cast<std::size_t>(index) < genericSoundClips.size(); }
};
