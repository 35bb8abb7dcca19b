/*
 * Mutes the game by setting the listener's volume to 0 and keeps the former volume in tmpVolume,
 * which all switches share, until sound returns. The stored preference decides: a press flips it,
 * and UpdateCrossSound then reads it back for both the cross and the volume.
 */
#include "game/sound/ButtonSoundOnOff.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"

float ButtonSoundOnOff::tmpVolume = 1.0f;

namespace {
const engine::StaticState::Registrar g_reset([] { ButtonSoundOnOff::tmpVolume = 1.0f; });
}  // namespace

bool ButtonSoundOnOff::IsSoundEnable() {
    return engine::World::Current().Prefs().GetInt(buttonKey, defaultValue) != 0;
}

void ButtonSoundOnOff::Sound(bool enable) {
    engine::World::Current().Prefs().SetInt(buttonKey, enable ? 1 : 0);
    UpdateVolume(enable);
}

void ButtonSoundOnOff::UpdateVolume(bool soundEnable) {
    auto& listener = engine::World::Current().Service<engine::AudioListener>();
    if (soundEnable) {
        if (tmpVolume == 0.0f) tmpVolume = listener.Volume();
        // Still nothing to restore (the game started muted at volume 0): full volume.
        listener.SetVolume(tmpVolume == 0.0f ? 1.0f : tmpVolume);
    } else {
        // Muting twice must not keep 0: from a volume of 0.6 the first call keeps 0.6, and the
        // second finds 0 and leaves it alone.
        if (listener.Volume() != 0.0f) tmpVolume = listener.Volume();
        listener.SetVolume(0.0f);
    }
}

void ButtonSoundOnOff::UpdateCrossSound() {
    const bool on = IsSoundEnable();
    if (crossSound) crossSound->SetActive(!on);
    UpdateVolume(on);
}

void ButtonSoundOnOff::PushButton() {
    GetWorld().Prefs().SetInt(buttonKey, IsSoundEnable() ? 0 : 1);
    UpdateCrossSound();
}
