#pragma once

#include "engine/core/Component.h"

/// The settings' sound switch: mutes and unmutes the whole game through the listener's volume
/// and stores the choice under "SoundButtonONOFF" (nonzero = on). The stored choice is applied
/// as soon as the sound manager exists, and again whenever a switch becomes active or is pressed.
class ButtonSoundOnOff : public engine::Component {
public:
    static constexpr const char* buttonKey = "SoundButtonONOFF";
    static constexpr int defaultValue = 1;
    /// The listener's volume to restore when sound comes back on. Starts at 1, so a first
    /// "on" never restores silence.
    static float tmpVolume;

    /// Shown while sound is off.
    engine::Handle<engine::SceneObject> crossSound;

    /// Bound to the button: stores the opposite choice, then shows it.
    void PushButton();
    /// Shows or hides the cross, then applies the stored choice to the volume.
    void UpdateCrossSound();

    static bool IsSoundEnable();
    /// Stores the choice (1 or 0) and applies it.
    static void Sound(bool enable);
    static void UpdateVolume(bool soundEnable);

protected:
    void OnEnable() override { UpdateCrossSound(); }
};
