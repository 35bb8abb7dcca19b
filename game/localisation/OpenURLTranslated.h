#pragma once

#include <optional>
#include <string>

#include "game/localisation/OpenURL.h"

/// Opens the address looked up by key, so each language opens its own page. The looked-up
/// address is outside input like any other: only http and https addresses open.
class OpenURLTranslated : public OpenURL {
public:
    std::string _translationKey;

    /// Looks the key up; when that gives a text it becomes the address. True when it did.
    bool Translate();

protected:
    /// Changes the looked-up address before it is kept; leaves it as it is here.
    virtual void ProcessTranslatedText(std::optional<std::string>& text) { (void)text; }

    /// Translates; when that gave no text, tries once more at the end of the frame on the
    /// RoutineCaller, so the retry happens even if this object is switched off meanwhile.
    void OnEnable() override;
};
