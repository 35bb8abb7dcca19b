#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/sound/GenericSoundClip.h"
#include "game/ui/ObjectsNames.h"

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
/// Every tap of `button` plays `path` (after whatever the button's earlier listeners do).
void PlayOnClick(engine::Button& button, const char* path);
/// The sound a popup plays each time it opens, if it has one: the end of a level for the win
/// and end-of-game popups, the prize for a challenge's prize.
void PopupOpeningSound(engine::SceneObject& popup, ObjectsNames name);
/// The roulette's sounds: ticks while the wheel turns, cut by its stop.
struct RouletteSounds {
    GenericSoundClip& spin;
    GenericSoundClip& stop;
};
RouletteSounds Roulette(engine::SceneObject& object);

/// The calm music loop, started whenever `object` becomes active (the one music channel keeps
/// it from playing twice).
void Music(engine::SceneObject& object);

}  // namespace scenes::sounds
