#pragma once

#include <string>

#include "engine/ui/Text.h"

class ORBUITranslatedText;

/// A label that takes the first text written into it as a key: that text is looked up through
/// the ORBUITranslatedText on the same object, and every later text is shown as it is. Without
/// an ORBUITranslatedText on the object every text is shown as it is.
class ORBUIEngineTextTranslated : public engine::Text {
public:
    /// Found on the first write.
    engine::Handle<ORBUITranslatedText> _translatedText;

    void SetText(std::string text) override;
};
