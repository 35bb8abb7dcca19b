#pragma once

#include <string>
#include <string_view>

#include "game/content/ContentField.h"

/// One film: its ID (the translation key of its title), its classification and its titles.
struct FilmsData {
    VF_CONTENT_FIELD(std::string, filmid, Filmid)
    VF_CONTENT_FIELD(std::string, objects, Objects)
    /// Genre and subgenre IDs that challenges match.
    VF_CONTENT_FIELD(std::string, genre, Genre)
    VF_CONTENT_FIELD(std::string, subgenre, Subgenre)
    /// The title in English and in Spanish; also reachable through `Text("En")` and `Text("Es")`.
    VF_CONTENT_FIELD(std::string, en, En)
    VF_CONTENT_FIELD(std::string, es, Es)
    VF_CONTENT_FIELD(std::string, objetoporhacer, Objetoporhacer)
    /// Audience: "Child", "Adult" or "All"; empty when absent (a value outside these three is
    /// reported at load and taken as absent). Only a present value other than "Adult" lets the
    /// film into the child mode.
    VF_CONTENT_FIELD(std::string, childmode, Childmode)
    VF_CONTENT_FIELD(std::string, showtype, Showtype)

    /// The title in the language `languageId` ("Es" or "En"); none for another language.
    const std::string* Text(std::string_view languageId) const { return TextInLanguage(*this, languageId); }
};
