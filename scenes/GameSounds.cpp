/*
 * Attaches sound clips to scene objects and starts them from button clicks or from activation.
 * Effect makes the plain clip that the tap, click and roulette helpers configure further, while
 * popups and music use a component that starts when its object becomes active. Click listeners
 * hold their clip by handle, so a tap that comes after the clip is gone does nothing.
 */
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

void PlayOnClick(engine::Button& button, const char* path) {
    auto& clip = Effect(button.Owner(), path);
    button.OnClick().Add([clip = engine::Handle<GenericSoundClip>(&clip)] {
        if (clip) clip->Play();
    });
}

void PopupOpeningSound(engine::SceneObject& popup, ObjectsNames name) {
    const char* path = nullptr;
    if (name == ObjectsNames::UI_PopUpWin || name == ObjectsNames::UI_EndGame) path = LevelEnd;
    if (name == ObjectsNames::UI_ChallengePrize) path = Prize;
    // A popup name that matched none of the cases above leaves the path null, and then no sound
    // component is added to the popup at all.
    if (!path) return;
    auto& clip = popup.AddComponent<GenericSoundClipStartOnActivate>();
    clip._clipPath = path;
}

RouletteSounds Roulette(engine::SceneObject& object) {
    // Their own channel: the wheel's ticks are not cut by taps, and the stop cuts the ticks.
    constexpr int WheelChannel = 3;
    auto& spin = Effect(object, RouletteSpin);
    spin._loop = true;
    spin._audioChannels = {WheelChannel};
    auto& stop = Effect(object, RouletteStop);
    stop._audioChannels = {WheelChannel};
    return {spin, stop};
}

void Music(engine::SceneObject& object) {
    auto& music = object.AddComponent<GenericSoundClipStartOnActivate>();
    music._clipPath = MusicLoop;
    music._isMusic = true;
    music._loop = true;
    music._volume = 0.5f;
}

}  // namespace scenes::sounds
