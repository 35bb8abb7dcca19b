#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/rewards/RandomValueText.h"

/// Words the roulette's offer to double the prize with a video: the prize won and twice it.
class VFQFillWithRandomValueText : public engine::Component {
public:
    static constexpr const char* ROULETTE_AD_EXPLANATION = "ROULETTE_AD_EXPLANATION";
    static constexpr const char* ROULETTE_AD_EXPLANATION_2 = "ROULETTE_AD_EXPLANATION_2";

    engine::Handle<RandomValueText> randomValueText;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Text> textX2;
    std::string tmpTranslatedTextKey;

    void FillWithRandomValueText();

    /// `pattern` with every "{0}" replaced by `value`.
    static std::string FillPlaceholder(const std::string& pattern, const std::string& value);
};
