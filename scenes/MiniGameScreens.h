#pragma once

#include "engine/animation/AnimationCurve.h"

namespace scenes {

/// The screens of the flip-through, four-object, pixel and colouring minigames, each built into its
/// popup (UI_Minigame01Gif, UI_Minigame02X4Object, UI_Minigame03Pixel, UI_Minigame04Coloring) over
/// the level that opened it. The colouring card shows the object grey over a row of colour buttons;
/// each colour found is coloured in and ticked, a wrong one crossed out.
/// Each shows its title and what to do, the lives left, the star and glasses power-ups and a close
/// button; a right answer or a lost round ends in a result card (won or lost, the right film, its
/// object) whose button goes back to the level. A wrong pick that leaves lives only costs one in
/// the flip-through and the four objects; a wrong answer that ends the game closes the minigame and
/// leaves the screen to the game's own lost popup.
class MiniGameScreens {
public:
    /// Card of each popup, and inside it the result card, the close button and the continue button.
    static constexpr const char* ResultPath = "Card/Result";
    static constexpr const char* ContinuePath = "Card/Result/Continue";
    /// The colouring card's picture and the parent of its colour buttons.
    static constexpr const char* ColoringPicturePath = "Card/PictureCard/Picture";
    static constexpr const char* ColoringButtonsPath = "Card/Colors";

    /// Gives the popup scenes the four minigame builders (after PopupScenes::RegisterAll).
    static void RegisterPopups();
    /// The pixel picture's sharpening (progress to sharpness): slow at first, so the blocks clear
    /// over the first half, and the swirl, which falls as the sharpness rises, untwists through the rest.
    static engine::AnimationCurve PixelSharpening();
};

}  // namespace scenes
