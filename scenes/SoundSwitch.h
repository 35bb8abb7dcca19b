#pragma once

#include "engine/core/SceneObject.h"
#include "engine/graphics/Rect.h"
#include "game/sound/ButtonSoundOnOff.h"

/// The sound switch as the screens show it: a round button with a speaker that turns into a
/// crossed-out speaker while the game is muted.
namespace scenes {

/// The switch alone (the main menu's corner, a settings row).
ButtonSoundOnOff& SoundSwitchButton(engine::SceneObject& parent, const std::string& name, engine::Rect at);
/// A settings row: the translated "SOUND" label on the left, the switch on the right.
ButtonSoundOnOff& SoundSwitchRow(engine::SceneObject& parent, engine::Rect at);

}  // namespace scenes
