#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/sound/GenericSoundClip.h"

/// The game's sounds (made at build time into <assets>/Sounds) and how screens attach them.
namespace scenes::sounds {

inline constexpr const char* ButtonTap = "Sounds/ButtonTap";
inline constexpr const char* AnswerRight = "Sounds/AnswerRight";
inline constexpr const char* AnswerWrong = "Sounds/AnswerWrong";
inline constexpr const char* Prize = "Sounds/Prize";
inline constexpr const char* RouletteSpin = "Sounds/RouletteSpin";
inline constexpr const char* RouletteStop = "Sounds/RouletteStop";
inline constexpr const char* LevelEnd = "Sounds/LevelEnd";
inline constexpr const char* MusicLoop = "Sounds/MusicLoop";

/// An effect on `object` (on the effects' channel: a new effect cuts the one before).
GenericSoundClip& Effect(engine::SceneObject& object, const char* path);
/// Every tap of `button` plays the tap sound first.
void TapSound(engine::Button& button);
/// The calm music loop, started whenever `object` becomes active (the one music channel keeps
/// it from playing twice).
void Music(engine::SceneObject& object);

}  // namespace scenes::sounds
