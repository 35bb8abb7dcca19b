#pragma once

#include <string>
#include <string_view>

#include "game/content/ContentField.h"

/// One on-screen text by key, in Spanish and English.
struct TranslationData {
    VF_CONTENT_FIELD(std::string, key, Key)
    VF_CONTENT_FIELD(std::string, es, Es)
    VF_CONTENT_FIELD(std::string, en, En)

    /// The text in the language `languageId` ("Es" or "En"); none for another language.
    const std::string* Text(std::string_view languageId) const { return TextInLanguage(*this, languageId); }
};
