#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "game/minigames/ColoringAnalysis.h"
#include "game/minigames/MiniGameGenericManager.h"

/// The colouring minigame: the correct object's picture is shown grey beside a row of colour
/// buttons; the player finds every colour of the picture. A right colour colours in the parts of
/// the picture it stands for, a wrong one costs a life; with every right colour found the picture
/// shows in full and the minigame is won. The right colours come from the picture itself
/// (ColoringAnalysis); the wrong ones are the main colours the picture does not use, topped up with
/// random colours clearly unlike every colour on the board.
class Minigame04Coloring : public MiniGameGenericManager {
public:
    /// The most buttons the screen lays out.
    static constexpr int MAX_BUTTONS = 8;
    /// Failed set-ups tried again before the minigame hides.
    static constexpr int MAX_RETRIES = 4;
    /// Random wrong colours refused (too near a colour on the board), or redrawn (a hue already on
    /// the board), before no more are made.
    static constexpr int WRONG_COLOR_DRAWS = 20;
    /// Seconds between ClearTMPTextures and the release of the textures.
    static constexpr float RELEASE_DELAY = 2.0f;

    /// The values the shipped pictures are tuned for (the game's scene sets them).
    static constexpr float SHIPPED_ERROR = 0.18f;
    static constexpr float SHIPPED_GREY_FILTER = 0.08f;
    static constexpr float SHIPPED_SHARE = 0.01f;

    // Authored fields.
    /// Diagnostic texts on the buttons.
    bool testing = false;
    /// Shows the grey picture, later the full one.
    engine::Handle<engine::Image> objToColoring;
    /// The first colour button; its parent holds every colour button, its first child the
    /// crossed-out overlay.
    engine::Handle<engine::Image> buttonColorToClone;
    /// The template (engine::Templates) that builds another colour button like it.
    std::string colorButtonTemplate;
    float error = SHIPPED_ERROR;
    float errorWrongButtons = 0.2f;
    float greyFilter = SHIPPED_GREY_FILTER;
    float perOneOfImageToShowAsButton = SHIPPED_SHARE;
    float darkFilter = 0.3f;
    float brightnessFilter = 0.4f;
    float brightnessFilterWrongButtons = 0.4f;
    /// Buttons on the board; each set-up takes the object's level value (at most MAX_BUTTONS).
    int maxNumberOfColors = 9;
    engine::EventList<> onCorrectColor;

    // Run-time state.
    /// Textures made for this set-up (the grey picture).
    std::vector<std::shared_ptr<engine::Texture>> tmpTextures;
    std::vector<engine::Handle<engine::Image>> correctColorButtons;
    std::vector<engine::Handle<engine::Image>> wrongColorButtons;
    /// The colours of the right buttons.
    ColoringAnalysis::ColorList correctButtonColorsDifferentBrignessAvg;
    ColoringAnalysis::ColorList alreadyPushedColor;
    ColoringAnalysis::ColorList alreadyPushedCorrectColor;
    ColoringAnalysis::ColorList wrongButtonColors;
    /// The picture's colours and how they were found.
    ColoringAnalysis analysis;
    std::shared_ptr<engine::Sprite> colorSprite;
    std::shared_ptr<engine::Texture> colorTexture;
    std::shared_ptr<engine::Texture> grayScaleTexture;
    std::vector<engine::Color32> greyScaleTexturePixels;
    engine::Handle<engine::SceneObject> parentButtonToClone;
    float defaultBrightnessFilter = 0.4f;
    float defaultPerOneOfImageToShowAsButton = SHIPPED_SHARE;
    float defaultGreyFilter = SHIPPED_GREY_FILTER;

    void InitGame() override;
    /// A colour button was pressed.
    void PushColorButton(engine::Image* colorButton);
    /// The star: won at once, the picture stays grey.
    void PUStarPushed();
    /// The glasses cross out one wrong button; with none left to cross out the minigame is won.
    void PUGlasses3DPushed();
    /// Releases, after RELEASE_DELAY, the textures made for the set-up in force now (a later
    /// set-up's are kept).
    void ClearTMPTextures();
    void ResetDefaultVariables();

    /// The button's crossed-out overlay (its first child); none when it has no child.
    static engine::SceneObject* Overlay(const engine::Image& button);

private:
    /// Counts a failed set-up and tries another, or hides the minigame after MAX_RETRIES.
    void Retry();
    void ApplyObjectSettings();
    /// A free button at the next position under the parent, or a new one.
    engine::Image* AddColorButton(const engine::Color& color);
    void CreateGrayScaleTexture();
    void InitNotCorrectButtonsBasicColors(int& count);
    void InitNotCorrectButtons(int& count);
    void RandomizeButtons();
    void ShowColor(const engine::Color& seed, float within);
    void ReleaseTextures();
    bool Pushed(const engine::Color& c) const;

    /// Buttons given out in this set-up.
    int buttonsUsed_ = 0;
};
