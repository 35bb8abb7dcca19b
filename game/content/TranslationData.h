#pragma once

#include <string_view>

#include "game/content/ContentField.h"

/// The fields of a text row, in column order (see VF_CONTENT_FIELD).
#define VF_TRANSLATION_FIELDS(X) \
    X(ContentText, key, Key)     \
    X(ContentText, es, Es)       \
    X(ContentText, en, En)

/// One on-screen text by key, in Spanish and English.
struct TranslationData {
    VF_TRANSLATION_FIELDS(VF_CONTENT_FIELD)
    VF_CONTENT_READER(TranslationData, VF_TRANSLATION_FIELDS)

    /// The text in the language `languageId` ("Es" or "En"); none for another language.
    const ContentText* Text(std::string_view languageId) const { return TextInLanguage(*this, languageId); }
};
