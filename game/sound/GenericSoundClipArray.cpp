/*
 * Forwards each call to the listed clips in order, skipping empty handles; a delayed play gives
 * every clip the same delay.
 */
#include "game/sound/GenericSoundClipArray.h"

void GenericSoundClipArray::Play() {
    for (const auto& clip : genericSoundClips) {
        if (clip) clip->Play();
    }
}

void GenericSoundClipArray::PlayAfterTime(float seconds) {
    for (const auto& clip : genericSoundClips) {
        if (clip) clip->PlayAfterTime(seconds);
    }
}

void GenericSoundClipArray::Stop() {
    for (const auto& clip : genericSoundClips) {
        if (clip) clip->Stop();
    }
}
