#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

/// What the translated labels share: the label they fill, how it is found, and how a looked-up
/// text reaches it. Each kind decides which key it looks up and when.
class ORBUITranslatedLabel : public engine::Component {
public:
    /// The label to fill; when none, FindText() finds one and it is kept.
    engine::Handle<engine::Text> _text;

    engine::Text* Text() const { return _text.Get(); }

    /// Looks a key up and writes its text into the label. True when the lookup gave a text, also
    /// when there is no label to write it into; no key, an empty key or a lookup before the
    /// translation service is ready gives false and leaves the label as it was.
    virtual bool Translate() = 0;
    /// Translates again, after the key or the language changed.
    void ResetTranslation() { Translate(); }
    /// Writes `text` into the label as it is, without lookup.
    void TranslatedText(const std::string& text);

protected:
    /// Changes a looked-up text before it is shown; leaves it as it is here.
    virtual void ProcessTranslatedText(std::optional<std::string>& text) { (void)text; }
    /// The label to fill when none is set: the one on the same object.
    virtual engine::Text* FindText();

    /// Writes the looked-up `text` (after ProcessTranslatedText) into the label; the result of
    /// Translate().
    bool ShowTranslation(std::optional<std::string> text);
    /// Translates; when that gave no text, tries once more at the end of this frame, since the
    /// translation service may be built later in the frame the label became active in.
    void TranslateOrRetryAtEndOfFrame();

private:
    engine::Routine TranslateAtEndOfFrame();
};
