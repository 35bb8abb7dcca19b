#pragma once

#include <array>
#include <string_view>

#include "game/content/ContentField.h"

/// The audiences a film can have; any other value is reported and read as absent.
inline constexpr std::array<std::string_view, 3> FilmAudiences{"Child", "Adult", "All"};

/// The fields of a film row, in column order (see VF_CONTENT_FIELD).
#define VF_FILMS_FIELDS(X)                                                                           \
    X(ContentText, filmid, Filmid)                                                                   \
    X(ContentText, objects, Objects)                                                                 \
    /* Genre and subgenre IDs that challenges match. */                                              \
    X(ContentText, genre, Genre)                                                                     \
    X(ContentText, subgenre, Subgenre)                                                               \
    /* The title in English and in Spanish; also reachable through `Text("En")` and `Text("Es")`. */ \
    X(ContentText, en, En)                                                                           \
    X(ContentText, es, Es)                                                                           \
    X(ContentText, objetoporhacer, Objetoporhacer)                                                   \
    /* Audience: "Child", "Adult" or "All"; empty when absent (a value outside these three is        \
       reported at load and taken as absent). Only a present value other than "Adult" lets the       \
       film into the child mode. */                                                                  \
    X(ContentText, childmode, Childmode, FilmAudiences)                                              \
    X(ContentText, showtype, Showtype)

/// One film: its ID (the translation key of its title), its classification and its titles.
struct FilmsData {
    VF_FILMS_FIELDS(VF_CONTENT_FIELD)
    VF_CONTENT_READER(FilmsData, VF_FILMS_FIELDS)

    /// The title in the language `languageId` ("Es" or "En"); none for another language.
    const ContentText* Text(std::string_view languageId) const { return TextInLanguage(*this, languageId); }
};
