#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "game/minigames/MiniGameGenericManager.h"

/// Four objects at once: the player presses the picture of the object from the named film. The
/// picture pressed is shown large; a wrong one costs a life and can be tried again.
class MiniGame02x4ObjectsManager : public MiniGameGenericManager {
public:
    /// The pictures to choose from (four in the scene).
    std::vector<engine::Handle<engine::Image>> fourImages;
    /// Shows the picture last pressed, large.
    engine::Handle<engine::Image> spriteImage;
    int actualObjectIndex = 0;
    /// The name (object image ID) of the picture last pressed.
    std::string lastImageObjectPushedID;

    /// Deals the candidates to the images at random; images left over are hidden.
    void InitGame() override;
    /// A press on one of the images; an image without a picture, or hidden, is not a choice.
    void Pushed(engine::Image* imagePushed);
    std::optional<std::string> GetPushedObjectID() override;
    /// The star: shows the right picture and wins.
    void PushStarPowerUp();
    /// The glasses hide one image of another film; with none left to hide the minigame is won.
    void PushGlassesPowerUp();
    void PowerUpCorrectOption();

    using MiniGameGenericManager::Pushed;

private:
    /// The object an image shows; empty when it shows none.
    std::string ObjectOf(const engine::Image* image) const;
    bool Choosable(const engine::Image* image) const;

    /// The object dealt to each of fourImages (empty: none), whatever its picture is named.
    std::vector<std::string> dealt_;
};
