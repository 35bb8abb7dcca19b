/*
 * Builds a board of colour buttons from a picture and reveals the picture as its colours are
 * found. InitGame picks the button count, analyses the pixels, hands out right buttons, makes the
 * grey copy, fills up with wrong buttons and shuffles them; a failure on the way goes to Retry,
 * which runs the whole set-up again. A button is known by its colour alone: PushColorButton reads
 * it back and follows the analysis maps to the pixels to uncover. The list of pushed colours is
 * shared by presses and the glasses, so a crossed-out button no longer counts.
 */
#include "game/minigames/Minigame04Coloring.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"

namespace {

using engine::Color;

constexpr const char* LogCategory = "coloring";
constexpr const char* ReleaseCall = "ClearTMPTextures";

bool Contains(const ColoringAnalysis::ColorList& colors, const Color& c) {
    return std::find(colors.begin(), colors.end(), c) != colors.end();
}

void SetButtonText(engine::Image& button, const std::string& text) {
    // A button without a text label is left as it is.
    if (auto* label = button.Owner().GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

}  // namespace

engine::SceneObject* Minigame04Coloring::Overlay(const engine::Image& button) {
    const auto& children = button.Owner().Children();
    return children.empty() ? nullptr : children.front().get();
}

void Minigame04Coloring::InitGame() {
    const auto row = gameManager ? gameManager->FindFilmLevelsDataByObjectID(correctObject) : std::nullopt;
    // This exit comes before any setting is saved or overridden, so unlike the later ones it has
    // nothing to restore before Retry.
    if (!row || row->Coloringadapted() <= 0) {
        Retry();
        return;
    }
    // The level value is the number of buttons; the screen has room for MAX_BUTTONS.
    maxNumberOfColors = std::min(row->Coloringadapted(), MAX_BUTTONS);

    // The authored values must be saved before ApplyObjectSettings changes them. Each later exit
    // restores them before Retry, because the nested set-up saves again: otherwise the 0.115405 of
    // one object would become the default for the next.
    defaultBrightnessFilter = brightnessFilter;
    defaultPerOneOfImageToShowAsButton = perOneOfImageToShowAsButton;
    defaultGreyFilter = greyFilter;
    ApplyObjectSettings();

    // The textures of the last set-up are freed now, not only forgotten.
    ReleaseTextures();
    parentButtonToClone = buttonColorToClone ? buttonColorToClone->Owner().Parent() : nullptr;
    if (parentButtonToClone) {
        // Buttons from the last set-up are hidden, not destroyed; AddColorButton shows them again
        // one by one, and those not needed stay hidden.
        for (const auto& child : parentButtonToClone->Children()) child->SetActive(false);
    }
    correctColorButtons.clear();
    wrongColorButtons.clear();
    correctButtonColorsDifferentBrignessAvg.clear();
    alreadyPushedColor.clear();
    alreadyPushedCorrectColor.clear();
    wrongButtonColors.clear();
    greyScaleTexturePixels.clear();
    grayScaleTexture.reset();
    buttonsUsed_ = 0;

    colorSprite = VFTFillLevelInfo::GetImageFilmByObjectImageID(correctObject);
    colorTexture = colorSprite ? colorSprite->GetTexture() : nullptr;
    if (!colorTexture || colorTexture->GetPixels().empty()) {
        // The object's own settings end with its set-up, before another object is tried.
        ResetDefaultVariables();
        Retry();
        return;
    }

    analysis = ColoringAnalysis();
    analysis.error = error;
    analysis.greyFilter = greyFilter;
    analysis.perOneOfImageToShowAsButton = perOneOfImageToShowAsButton;
    analysis.darkFilter = darkFilter;
    analysis.brightnessFilter = brightnessFilter;
    analysis.correctObject = correctObject;
    const auto& colors = analysis.Run(colorTexture->GetPixels());
    if (colors.empty()) {
        ResetDefaultVariables();
        Retry();
        return;
    }

    // Right colours take the board first. With 5 buttons and 3 colours found, 2 places remain for
    // wrong ones; with 7 colours found, the first 5 are used and no wrong button is made.
    const std::size_t right = std::min(colors.size(), static_cast<std::size_t>(std::max(maxNumberOfColors, 0)));
    for (std::size_t i = 0; i < right; ++i) {
        engine::Image* button = AddColorButton(colors[i]);
        correctButtonColorsDifferentBrignessAvg.push_back(colors[i]);
        // A colour without a button is not counted in correctColorButtons, whose size is the
        // number of finds needed to win, so the target only includes buttons that can be pressed.
        if (!button) continue;
        correctColorButtons.emplace_back(button);
        // The label drops the first five characters of the text and puts a bracket in front;
        // substr throws if the text is shorter than that.
        if (testing) SetButtonText(*button, "(" + ColoringAnalysis::ToText(colors[i]).substr(5));
    }

    CreateGrayScaleTexture();
    // Both fillers take this count by reference and advance it, so the random colours only fill
    // what the main colours left free.
    int count = static_cast<int>(right);
    InitNotCorrectButtonsBasicColors(count);
    InitNotCorrectButtons(count);
    // Shuffling has to wait until every button is given out, because AddColorButton picks buttons
    // by their position under the parent.
    RandomizeButtons();
    ResetDefaultVariables();
}

void Minigame04Coloring::Retry() {
    ++initCount;
    // Failures 1 to 4 start another set-up and the fifth hides the minigame. Init calls InitGame
    // again from inside the failed one, so a caller must return straight after Retry or it would
    // work on the newer set-up's state.
    if (initCount > MAX_RETRIES) {
        Deactivate("no colour to find in \"" + correctObject + "\" after " + std::to_string(initCount) + " set-ups");
        return;
    }
    Init();
}

void Minigame04Coloring::ApplyObjectSettings() {
    // These overrides last for one set-up and must be in place before the analysis copies the
    // settings. An object not named here runs with the authored values.
    if (correctObject == "Breaking_bad_3") {
        brightnessFilter = 0.115405f;
    } else if (correctObject == "Beauty_Sleeping") {
        perOneOfImageToShowAsButton = 0.005f;
    } else if (correctObject == "singing_in_the_rain") {
        perOneOfImageToShowAsButton = 0.0015f;
    } else if (correctObject == "Life_is_beautiful" || correctObject == "Campeones_1") {
        greyFilter = 0.17f;
    }
}

void Minigame04Coloring::ResetDefaultVariables() {
    brightnessFilter = defaultBrightnessFilter;
    perOneOfImageToShowAsButton = defaultPerOneOfImageToShowAsButton;
    greyFilter = defaultGreyFilter;
}

engine::Image* Minigame04Coloring::AddColorButton(const Color& color) {
    if (!parentButtonToClone) return nullptr;
    engine::Image* button = nullptr;
    const auto& children = parentButtonToClone->Children();
    // Existing children are reused in order before the template builds more. With 3 children, the
    // first three calls take positions 0 to 2 and the fourth instantiates a button.
    if (static_cast<std::size_t>(buttonsUsed_) < children.size()) {
        button = children[static_cast<std::size_t>(buttonsUsed_)]->GetComponent<engine::Image>();
    } else if (!colorButtonTemplate.empty()) {
        auto* made = GetWorld().Service<engine::Templates>().Instantiate(colorButtonTemplate,
                                                                         parentButtonToClone->GetScene(),
                                                                         parentButtonToClone.Get());
        button = made ? made->GetComponent<engine::Image>() : nullptr;
    }
    if (!button) return nullptr;
    ++buttonsUsed_;
    button->Owner().SetActive(true);
    button->SetColor(color);
    // A reused button may still carry the cross, and in testing the label, of an earlier set-up.
    if (auto* overlay = Overlay(*button)) overlay->SetActive(false);
    if (testing) SetButtonText(*button, "");
    return button;
}

void Minigame04Coloring::CreateGrayScaleTexture() {
    const auto& pixels = colorTexture->GetPixels();
    greyScaleTexturePixels.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color c = Color::FromColor32(pixels[i]);
        // The weights add up to 1, so white stays white and black stays black, while pure red
        // becomes a grey of 0.299. Alpha is carried over, which keeps the picture's outline.
        const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        greyScaleTexturePixels[i] = Color{grey, grey, grey, c.a}.ToColor32();
    }
    grayScaleTexture =
        std::make_shared<engine::Texture>(colorTexture->Width(), colorTexture->Height(), greyScaleTexturePixels);
    grayScaleTexture->SetName(colorTexture->Name() + "_grey");
    grayScaleTexture->SetFilter(colorTexture->Filter());
    grayScaleTexture->Apply();
    // The pixel array stays in memory after the upload because ShowColor edits it and uploads it
    // again.
    if (objToColoring) objToColoring->SetSprite(engine::Sprite::Whole(grayScaleTexture));
    tmpTextures.push_back(grayScaleTexture);
}

void Minigame04Coloring::InitNotCorrectButtonsBasicColors(int& count) {
    for (const Color& main : ColoringAnalysis::MAIN_COLORS()) {
        if (count >= maxNumberOfColors) break;
        // A main colour that the analysis mapped picture colours to would be a right answer or
        // close to one, so only unmapped ones serve as wrong buttons.
        if (analysis.mainColorToColors.contains(main)) continue;
        wrongButtonColors.push_back(main);
        if (engine::Image* button = AddColorButton(main)) {
            wrongColorButtons.emplace_back(button);
            if (testing) SetButtonText(*button, "MAIN COLOR");
        }
        ++count;
    }
}

void Minigame04Coloring::InitNotCorrectButtons(int& count) {
    auto& random = GetWorld().GetRandom();
    const auto& collected = analysis.correctButtonColors;
    ColoringAnalysis::ColorList collectedHues;
    for (const Color& c : collected) collectedHues.push_back(Color::PureHue(c));
    ColoringAnalysis::ColorList wrongHues;
    for (const Color& c : wrongButtonColors) wrongHues.push_back(Color::PureHue(c));

    // The two counters run separately over the whole call and are not reset by a success. The
    // twentieth rejection of either kind ends the filling, so the board can hold fewer than
    // maxNumberOfColors buttons.
    int refused = 0;
    int redrawn = 0;
    while (count < maxNumberOfColors) {
        const float r = random.Value();
        const float g = random.Value();
        const float b = random.Value();
        const Color c{r, g, b, 1.0f};
        // With errorWrongButtons at 0.2, a draw at distance 0.15 from a colour in either list is
        // refused, and one at 0.25 goes on to the hue test.
        const auto near = [&](const Color& x) { return Color::Distance(c, x) <= errorWrongButtons; };
        if (std::any_of(collected.begin(), collected.end(), near) ||
            std::any_of(wrongButtonColors.begin(), wrongButtonColors.end(), near)) {
            if (++refused >= WRONG_COLOR_DRAWS) break;
            continue;
        }
        const Color hue = Color::PureHue(c);
        const auto sameHue = [&](const Color& h) {
            // Only hues that are close but not identical count here; a draw whose hue equals one
            // on the board exactly passes this test.
            return Color::Distance(h, hue) <= brightnessFilterWrongButtons && !(h == hue);
        };
        if (std::any_of(collectedHues.begin(), collectedHues.end(), sameHue) ||
            std::any_of(wrongHues.begin(), wrongHues.end(), sameHue)) {
            // The board's hues may leave no room: redraws are bounded too.
            if (++redrawn >= WRONG_COLOR_DRAWS) break;
            continue;
        }
        wrongButtonColors.push_back(c);
        wrongHues.push_back(hue);
        if (engine::Image* button = AddColorButton(c)) wrongColorButtons.emplace_back(button);
        ++count;
    }
}

void Minigame04Coloring::RandomizeButtons() {
    if (!parentButtonToClone) return;
    auto& random = GetWorld().GetRandom();
    for (int i = 0; i < maxNumberOfColors; ++i) {
        const auto& children = parentButtonToClone->Children();
        if (children.empty()) return;
        // Each round moves one random child to the front, hidden children included. The same child
        // may be picked again, so some can keep their relative order.
        children[static_cast<std::size_t>(random.Range(0, static_cast<int>(children.size())))]->SetAsFirstSibling();
    }
}

bool Minigame04Coloring::Pushed(const Color& c) const { return Contains(alreadyPushedColor, c); }

void Minigame04Coloring::PushColorButton(engine::Image* colorButton) {
    if (!colorButton) return;
    const Color c = colorButton->GetColor();
    if (Pushed(c)) {
        engine::Log::Info("Button already pushed", LogCategory);
        return;
    }
    // The colour is noted before it is judged, so pressing it again neither costs another life nor
    // counts as a second find.
    alreadyPushedColor.push_back(c);

    bool right = false;
    const auto mains = analysis.mainColorToColors.find(c);
    // The lookup runs from the button's colour to the picture colours snapped to it, then to the
    // shades grouped with each, then to the seed colour each shade began from. A colour missing
    // from either of the first two maps stands for itself.
    const ColoringAnalysis::ColorList snapped =
        mains == analysis.mainColorToColors.end() ? ColoringAnalysis::ColorList{c} : mains->second;
    for (const Color& m : snapped) {
        const auto group = analysis.groupLightAndDarkColors.find(m);
        const ColoringAnalysis::ColorList shades =
            group == analysis.groupLightAndDarkColors.end() ? ColoringAnalysis::ColorList{m} : group->second;
        for (const Color& a : shades) {
            const auto first = analysis.avgToFirstColorFinded.find(a);
            right = first != analysis.avgToFirstColorFinded.end();
            if (right) ShowColor(first->second, error);
        }
    }
    if (!right) {
        WrongAnswerPushed();
        return;
    }
    alreadyPushedCorrectColor.push_back(c);
    onCorrectColor.Invoke();
    if (alreadyPushedCorrectColor.size() == correctColorButtons.size()) {
        // ShowColor uncovers only pixels near a seed, so some may still be grey when the last
        // colour is found; the original sprite replaces the patched copy before the win is
        // announced.
        if (objToColoring) objToColoring->SetSprite(colorSprite);
        CorrectAnswerPushed();
        previousLevel = -1;  // the next visit colours another picture
    }
}

void Minigame04Coloring::ShowColor(const Color& seed, float within) {
    if (!colorTexture || !grayScaleTexture) return;
    const auto& full = colorTexture->GetPixels();
    const auto& colors = analysis.colorTexturePixelsColor;
    // The three arrays are indexed together, so the shortest one sets the limit.
    const std::size_t count = std::min({full.size(), colors.size(), greyScaleTexturePixels.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // With within at 0.18, a pixel at distance 0.1 from the seed gets its original colour and
        // one at 0.25 stays as it is. Earlier reveals remain because the same array is patched
        // each time.
        if (Color::Distance(colors[i], seed) <= within) greyScaleTexturePixels[i] = full[i];
    }
    grayScaleTexture->SetPixels(greyScaleTexturePixels);
    grayScaleTexture->Apply();
}

// The win is raised directly, without going through the pushed colours or swapping the sprite.
void Minigame04Coloring::PUStarPushed() {
    PUStarUsedAnalytics();
    CorrectAnswerPushed();
}

void Minigame04Coloring::PUGlasses3DPushed() {
    PUGlassesUsedAnalytics();
    for (const auto& button : wrongColorButtons) {
        if (!button || Pushed(button->GetColor())) continue;
        // Listing the colour as pushed is what disables the button: PushColorButton then ignores
        // it, so a crossed-out button costs no life. Wrong buttons the player has already pressed
        // are skipped, so the glasses are not spent on them.
        alreadyPushedColor.push_back(button->GetColor());
        if (auto* overlay = Overlay(*button)) overlay->SetActive(true);
        return;
    }
    CorrectAnswerPushed();
}

void Minigame04Coloring::ClearTMPTextures() {
    // Only what is held now: a set-up made during the wait keeps its own textures.
    auto held = std::make_shared<std::vector<std::shared_ptr<engine::Texture>>>(std::move(tmpTextures));
    tmpTextures.clear();
    if (held->empty()) return;
    // The callback shares ownership of the moved list, so the textures stay referenced through the
    // delay and this list lets go of them when it fires.
    Invoke(ReleaseCall, RELEASE_DELAY, [held] { held->clear(); });
}

void Minigame04Coloring::ReleaseTextures() { tmpTextures.clear(); }
