/*
 * Writes the drawn prize into the offer's label and, where a second label is set, twice the prize,
 * each through a translated pattern.
 */
#include "game/rewards/VFQFillWithRandomValueText.h"

#include "engine/util/NumberText.h"
#include "game/localisation/ORBTranslation.h"

std::string VFQFillWithRandomValueText::FillPlaceholder(const std::string& pattern, const std::string& value) {
    static constexpr std::string_view kPlaceholder = "{0}";
    std::string filled;
    std::size_t from = 0;
    // The search resumes behind each placeholder in the pattern, so a "{0}" inside `value` is not
    // expanded again. In "Win {0}!" the match is at 4 and `from` becomes 7, leaving "!" for the
    // tail.
    for (std::size_t at = pattern.find(kPlaceholder); at != std::string::npos; at = pattern.find(kPlaceholder, from)) {
        filled.append(pattern, from, at - from).append(value);
        from = at + kPlaceholder.size();
    }
    return filled.append(pattern, from, std::string::npos);
}

void VFQFillWithRandomValueText::FillWithRandomValueText() {
    RandomValueText* random = randomValueText.Get();
    engine::Text* label = text.Get();
    if (!random || !label) return;
    const ORBTranslation& translation = ORBTranslation::Instance();
    const float value = random->Value();
    // Without a translation the bare key is shown, and with no number, since it holds no "{0}".
    label->SetText(FillPlaceholder(translation.Translate(ROULETTE_AD_EXPLANATION_2).value_or(ROULETTE_AD_EXPLANATION_2),
                                   engine::DecimalText(value)));
    if (engine::Text* doubled = textX2.Get()) {
        doubled->SetText(
            FillPlaceholder(translation.Translate(ROULETTE_AD_EXPLANATION).value_or(ROULETTE_AD_EXPLANATION),
                            engine::DecimalText(value * 2.0f)));
    }
}
