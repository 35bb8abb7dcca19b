#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/FilmChallengeLevels.h"
#include "game/content/FilmLevels.h"
#include "game/content/Films.h"
#include "game/content/LevelStories.h"

/// The rules for the story table, the sentence and year the game shows after each answered level:
/// every picture or clue of both level tables has exactly one story row and every row a level;
/// the row's film is the level's right film; the year is a plausible release year, the same on
/// every row of a film; both sentences are present and fit the card (at most `MaxLetters`
/// characters); and no sentence names another film of the film table.
///
/// A sentence names a film when it holds one of the film's names as whole words: each title in
/// both languages and, for a title with a subtitle or a second title, its main part (before ": ")
/// and the parts outside and inside brackets ("Hook (El capitán Garfio)" gives "Hook" and "El
/// capitán Garfio"). Names are compared without accents. A name of several words is found in any
/// case ("peter pan" names "Peter Pan"); a name of one word, alone or after an article, only as
/// written in the title, capitals included, so that titles which are common words or phrases
/// ("Brave", "Speed", "The Others", "Los pájaros") name the film only when written as a title;
/// one-word names of fewer than `MinOneWordName` letters ("Up", "It") and names without letters
/// ("2001") are never looked for.
class StoryCheck {
public:
    static constexpr std::size_t MaxLetters = 110;
    static constexpr std::size_t MinOneWordName = 3;
    /// Release years before the first public film showing or this far ahead are typing errors.
    static constexpr int FirstYear = 1895;
    static constexpr int LastYear = 2099;

    struct Tables {
        const Films& films;
        const FilmLevels& levels;
        const FilmChallengeLevels& challenges;
        const LevelStories& stories;
    };

    /// One text per problem, stories first in table order, then the levels without one.
    static std::vector<std::string> Check(const Tables& tables);

    /// The name of `film` that `sentence` holds, or none.
    static std::optional<std::string> NameIn(std::string_view sentence, const FilmsData& film);
};
