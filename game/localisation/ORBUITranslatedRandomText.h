#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/localisation/ORBUITranslatedLabel.h"

/// Shows the text of one of several keys, drawn afresh at every activation and every Translate().
class ORBUITranslatedRandomText : public ORBUITranslatedLabel {
public:
    /// Authored keys; with none the label keeps its text.
    std::vector<std::string> _translationKeys;

    const std::vector<std::string>& TranslationKey() const { return _translationKeys; }
    /// Stores the keys and translates at once.
    void SetTranslationKey(std::vector<std::string> keys);

    /// A key drawn uniformly from the keys; none when there are none.
    std::optional<std::string> RandomTranslationKey() const;
    bool Translate() override;

protected:
    void OnEnable() override;
};
