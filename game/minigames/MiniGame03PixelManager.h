#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/minigames/MiniGameGenericManager.h"

/// The pixel picture: the correct object's picture is shown deformed (coarse blocks, a swirl,
/// grain) and sharpens over `animationTime` once the player presses play; the player picks its film
/// among translated film-title buttons before it is clear. Any answer shows the picture clear.
class MiniGame03PixelManager : public MiniGameGenericManager {
public:
    /// Float parameters of the picture's material.
    static constexpr const char* POSTERIZE = "_posterize";
    static constexpr const char* ROTATION = "_rotation";
    static constexpr const char* NOISE_SLIDER = "_noiseSlider";

    // Authored fields.
    /// The picture.
    engine::Handle<engine::Image> obj;
    /// The answers' labels, each inside its button; a label's key is the film it stands for.
    std::vector<engine::Handle<ORBUITranslatedText>> filmsText;
    /// Sharpness (0 … 1) by progress of the sharpening (0 … 1).
    engine::AnimationCurve animationCurvePixel = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// Seconds the sharpening takes; 0 or less shows the picture sharp at once.
    float animationTime = 20.0f;
    /// The picture's material; the picture is given it when the game is set up.
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("pixel");
    /// Blocks across the picture when it is sharp.
    float maxPixels = 512.0f;
    bool useRotation = false;
    bool useNoise = false;
    bool usePosterize = false;

    // Run-time state.
    float animationLeftTime = 5.0f;
    std::string pushedFilmID;
    bool playing = false;

    /// Shows the deformed picture and deals the candidates' films to the buttons.
    void InitGame() override;
    /// Starts the sharpening.
    void PlayPushed();
    /// The picture is always blocky; swirl and grain come as the scene authored them.
    void SelectDeformation();
    /// An answer button: the picture shows clear and the film of `translatedText` is judged.
    void Pushed(ORBUITranslatedText* translatedText);
    /// Time is up without an answer: the picture shows sharp and the answer is wrong.
    void PusedVoid();
    std::optional<std::string> GetPushedObjectID() override;
    /// Sets the parameters for sharpness `progressPerOne` (0 … 1).
    void UpdateMaterial(float progressPerOne);
    /// The undistorted picture.
    void ResetMaterial();
    /// The glasses disable one button of another film; with none found the minigame is won.
    void PUGlassesPushed();
    /// The star: won at once.
    void PUPushed();

    /// The sharpness the curve gives now (0 before the sharpening starts).
    float Sharpness() const;
    /// The button a label sits in; none when it is in none.
    static engine::Button* ButtonOf(const ORBUITranslatedText& label);

    using MiniGameGenericManager::Pushed;

protected:
    void OnUpdate() override;

private:
    void SetParameter(const char* parameter, float value);
};
