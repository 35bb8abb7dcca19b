/*
 * Picks one clip by its index and forwards the call to it, after checking first the range and then
 * the handle, since the list may hold empty entries. Play logs a warning for either failure, Stop
 * logs only the empty entry, and PlayAfterTime ignores both silently.
 */
#include "game/sound/GenericSoundClipArrayIndex.h"

#include <string>

#include "engine/core/Log.h"

void GenericSoundClipArrayIndex::Play(int index) {
    if (!InRange(index)) {
        engine::Log::Warning(Name() + " There is no Sound for " + std::to_string(index), "sound");
        return;
    }
    // InRange has ruled out negative values, which the cast would turn into huge indices.
    const auto& clip = genericSoundClips[static_cast<std::size_t>(index)];
    if (!clip) {
        engine::Log::Warning(Name() + " is null is no Sound for " + std::to_string(index), "sound");
        return;
    }
    clip->Play();
}

void GenericSoundClipArrayIndex::PlayAfterTime(float seconds, int index) {
    if (!InRange(index)) return;
    if (const auto& clip = genericSoundClips[static_cast<std::size_t>(index)]) clip->PlayAfterTime(seconds);
}

void GenericSoundClipArrayIndex::Stop(int index) {
    if (!InRange(index)) return;
    const auto& clip = genericSoundClips[static_cast<std::size_t>(index)];
    if (!clip) {
        engine::Log::Error("ERROR stopping a sound NULL in: " + Name() + " with index " + std::to_string(index),
                           "sound");
        return;
    }
    clip->Stop();
}
