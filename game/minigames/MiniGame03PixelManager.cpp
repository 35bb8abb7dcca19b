/*
 * Drives a material's parameters from a countdown and judges the film title the player picks.
 * InitGame() sets the picture to sharpness 0 and deals the titles, PlayPushed() starts the
 * countdown, and OnUpdate() turns the time left into a sharpness that UpdateMaterial() writes to
 * the material. The playing flag links these steps: an answer or a time-out clears it before the
 * final values are written, so that later updates leave them alone.
 */
#include "game/minigames/MiniGame03PixelManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/VFTFillLevelInfo.h"

namespace {
/// Random picks of a button for the glasses.
constexpr int GLASSES_DRAWS = 10;
/// The undistorted picture's parameters.
constexpr float CLEAR_POSTERIZE = 512.0f;
}  // namespace

engine::Button* MiniGame03PixelManager::ButtonOf(const ORBUITranslatedText& label) {
    return label.Owner().GetComponentInParent<engine::Button>();
}

void MiniGame03PixelManager::InitGame() {
    playing = false;
    // A time-out judges what was chosen in this game, never a film of an earlier one.
    pushedFilmID.clear();
    if (obj) {
        obj->SetSprite(VFTFillLevelInfo::GetImageFilmByObjectImageID(correctObject));
        obj->SetMaterial(material);
    }
    // The picture stays unreadable until the sharpening starts.
    SelectDeformation();
    // Has to follow SelectDeformation(), since UpdateMaterial() writes the block parameter only
    // while usePosterize is set.
    UpdateMaterial(0.0f);

    std::vector<std::string> left = objectsIDs;
    auto& random = GetWorld().GetRandom();
    std::size_t i = 0;
    bool correctShown = false;
    while (!left.empty()) {
        const auto at = left.begin() + random.Range(0, static_cast<int>(left.size()));
        // The index i counts candidates, not labels filled, so it can run past the last label;
        // films drawn after that are dropped.
        if (i < filmsText.size() && filmsText[i]) {
            const std::string film = FilmOf(*at);
            filmsText[i]->SetTranslationKey(film);
            correctShown = correctShown || film == correctFilmID;
            if (engine::Button* button = ButtonOf(*filmsText[i])) {
                // Undoes what an earlier game may have left: a button disabled by the glasses or
                // hidden as a spare.
                button->SetInteractable(true);
                button->Owner().SetActive(true);
            }
        }
        left.erase(at);
        ++i;
    }
    // With four labels, six candidates give 4 and two candidates give 2; labels from this position
    // on are hidden below.
    const std::size_t shown = std::min(i, filmsText.size());
    // More candidates than buttons must not leave the right film out.
    if (!correctShown && shown > 0) {
        const auto& label = filmsText[static_cast<std::size_t>(random.Range(0, static_cast<int>(shown)))];
        if (label) label->SetTranslationKey(correctFilmID);
    }
    // Buttons beyond the candidates would show an earlier game's film and still take presses.
    for (std::size_t hidden = shown; hidden < filmsText.size(); ++hidden) {
        if (!filmsText[hidden]) continue;
        if (engine::Button* button = ButtonOf(*filmsText[hidden])) button->Owner().SetActive(false);
    }
}

void MiniGame03PixelManager::PlayPushed() {
    playing = true;
    animationLeftTime = animationTime;
    if (usePosterize) SetParameter(POSTERIZE, 0.0f);
    if (useRotation) SetParameter(ROTATION, maxPixels);
    if (useNoise) SetParameter(NOISE_SLIDER, 0.0f);
    usePosterize = true;
}

void MiniGame03PixelManager::SelectDeformation() { usePosterize = true; }

float MiniGame03PixelManager::Sharpness() const {
    // Avoids dividing by zero and counts the sharpening as finished.
    if (animationTime <= 0.0f) return animationCurvePixel.Evaluate(1.0f);
    // With 20 seconds in all and 5 left, progress is 1 - 5/20 = 0.75. On the default linear curve
    // and 512 maxPixels, UpdateMaterial() then gets 384 blocks and, if rotation is used, (512 -
    // 384) / 10 = 12.8.
    return animationCurvePixel.Evaluate(1.0f - animationLeftTime / animationTime);
}

void MiniGame03PixelManager::OnUpdate() {
    if (!playing) return;
    // Clamped at 0 so that progress never passes 1. The flag stays set at 0, and the curve's end
    // value is written until an answer, a time-out or a new game clears it.
    animationLeftTime = std::max(0.0f, animationLeftTime - static_cast<float>(GetWorld().GetTime().DeltaTime()));
    UpdateMaterial(Sharpness());
    // The picture changes by itself on every frame of the sharpening.
    GetWorld().Frames().RequestFrame();
}

void MiniGame03PixelManager::SetParameter(const char* parameter, float value) {
    if (material) material->SetFloat(parameter, value);
}

void MiniGame03PixelManager::UpdateMaterial(float progressPerOne) {
    const float v = maxPixels * progressPerOne;
    if (usePosterize) SetParameter(POSTERIZE, v);
    if (useRotation) SetParameter(ROTATION, (maxPixels - v) / 10.0f);
    if (useNoise) SetParameter(NOISE_SLIDER, progressPerOne);
}

void MiniGame03PixelManager::ResetMaterial() {
    // All three are written whatever the use flags say, unlike in UpdateMaterial(), so no effect
    // keeps an earlier value.
    SetParameter(POSTERIZE, CLEAR_POSTERIZE);
    SetParameter(ROTATION, 0.0f);
    SetParameter(NOISE_SLIDER, 1.0f);
}

void MiniGame03PixelManager::Pushed(ORBUITranslatedText* translatedText) {
    if (!translatedText) return;
    playing = false;
    ResetMaterial();
    pushedFilmID = translatedText->TranslationKey();
    MiniGameGenericManager::Pushed();
}

void MiniGame03PixelManager::PusedVoid() {
    playing = false;
    // Full sharpness means maxPixels blocks, no rotation and noise 1, each written only if its
    // effect is in use.
    UpdateMaterial(1.0f);
    MiniGameGenericManager::Pushed();
}

std::optional<std::string> MiniGame03PixelManager::GetPushedObjectID() {
    if (pushedFilmID.empty()) return std::nullopt;
    // This is a film key taken from the pressed label, not an object image ID.
    return pushedFilmID;
}

void MiniGame03PixelManager::PUGlassesPushed() {
    PUGlassesUsedAnalytics();
    engine::Button* taken = nullptr;
    auto& random = GetWorld().GetRandom();
    for (int draw = 0; draw < GLASSES_DRAWS && !taken && !filmsText.empty(); ++draw) {
        const auto& label = filmsText[static_cast<std::size_t>(random.Range(0, static_cast<int>(filmsText.size())))];
        if (!label || label->TranslationKey() == correctFilmID) continue;
        engine::Button* button = ButtonOf(*label);
        // A button disabled by an earlier use is still active, so the interactable check is what
        // makes a second use take a different one.
        if (button && button->Interactable() && button->Owner().ActiveSelf()) taken = button;
    }
    if (taken) {
        taken->SetInteractable(false);
    } else {
        CorrectAnswerPushed();
    }
}

void MiniGame03PixelManager::PUPushed() {
    PUStarUsedAnalytics();
    CorrectAnswerPushed();
}
