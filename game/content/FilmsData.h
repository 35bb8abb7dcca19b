#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/content/ContentField.h"

/// The audiences a film can have; any other value is reported and read as absent.
inline constexpr std::array<std::string_view, 3> FilmAudiences{"Child", "Adult", "All"};

/// The fields of a film row, in column order (see VF_CONTENT_FIELD).
#define VF_FILMS_FIELDS(X)                                                                           \
    X(std::string, filmid, Filmid)                                                                   \
    X(std::string, objects, Objects)                                                                 \
    /* Genre and subgenre IDs that challenges match. */                                              \
    X(std::string, genre, Genre)                                                                     \
    X(std::string, subgenre, Subgenre)                                                               \
    /* The title in English and in Spanish; also reachable through `Text("En")` and `Text("Es")`. */ \
    X(std::string, en, En)                                                                           \
    X(std::string, es, Es)                                                                           \
    X(std::string, objetoporhacer, Objetoporhacer)                                                   \
    /* Audience: "Child", "Adult" or "All"; empty when absent (a value outside these three is        \
       reported at load and taken as absent). Only a present value other than "Adult" lets the       \
       film into the child mode. */                                                                  \
    X(std::string, childmode, Childmode, FilmAudiences)                                              \
    X(std::string, showtype, Showtype)

/// One film: its ID (the translation key of its title), its classification and its titles.
struct FilmsData {
    VF_FILMS_FIELDS(VF_CONTENT_FIELD)

    /// The title in the language `languageId` ("Es" or "En"); none for another language.
    const std::string* Text(std::string_view languageId) const { return TextInLanguage(*this, languageId); }
};
