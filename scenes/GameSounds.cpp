#include "scenes/GameSounds.h"

#include "game/sound/GenericSoundClipStartOnActivate.h"

namespace scenes::sounds {

GenericSoundClip& Effect(engine::SceneObject& object, const char* path) {
    auto& clip = object.AddComponent<GenericSoundClip>();
    clip._clipPath = path;
    return clip;
}

void TapSound(engine::Button& button) {
    auto& tap = Effect(button.Owner(), ButtonTap);
    tap._volume = 0.6f;
    button.OnClick().Add([clip = engine::Handle<GenericSoundClip>(&tap)] {
        if (clip) clip->Play();
    });
}

void Music(engine::SceneObject& object) {
    auto& music = object.AddComponent<GenericSoundClipStartOnActivate>();
    music._clipPath = MusicLoop;
    music._isMusic = true;
    music._loop = true;
    music._volume = 0.5f;
}

}  // namespace scenes::sounds
