#pragma once

#include "engine/ui/Image.h"
#include "game/minigames/MiniGameGenericManager.h"

/// The flip-through: the candidate objects are shown one at a time, the player flips on with the
/// next button and stops on the object from the named film with the choose button (Pushed). A
/// wrong object costs a life and leaves the cycle.
class MiniGame01GifManager : public MiniGameGenericManager {
public:
    /// Shows the current object.
    engine::Handle<engine::Image> spriteImage;
    /// The position in objectsIDs of the object shown.
    int actualObjectIndex = 0;

    /// Starts the cycle at a random object.
    void InitGame() override;
    /// Shows the next object of the cycle that has a picture.
    void NextSprite();
    /// The object shown; a wrong one leaves the cycle, and the object after it is shown.
    std::optional<std::string> GetPushedObjectID() override;
    /// The star: won at once.
    void PushStarPowerUp();
    /// The glasses take the object shown out of the cycle when it is wrong, and show the next; with
    /// only the right object left the minigame is won. False when the object shown is right, so
    /// nothing was taken (the caller keeps its glass).
    bool PushGlassesPowerUp();

private:
    /// Shows the object at actualObjectIndex, or the first one after it with a picture.
    void ShowCurrent();
};
