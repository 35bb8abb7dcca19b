/*
 * Gives a clip one path out of a list per play: Play drops the current record first, because
 * InitSoundData returns early while one exists and would keep the earlier draw.
 */
#include "game/sound/GenericSoundClipRandom.h"

#include "engine/core/World.h"
#include "game/sound/GenericSoundManager.h"

void GenericSoundClipRandom::InitSoundData() {
    if (soundData) return;
    if (!_clipPaths.empty()) {
        _clipPath = _clipPaths[static_cast<std::size_t>(
            GetWorld().GetRandom().Range(0, static_cast<int>(_clipPaths.size())))];
    }
    soundData = BuildSoundData();
}

void GenericSoundClipRandom::Play() {
    soundData = nullptr;
    GenericSoundClip::Play();
}

void GenericSoundClipRandom::Stop() {
    if (soundData) GenericSoundManager::Instance().Stop(soundData);
}
