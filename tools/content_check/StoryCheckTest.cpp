// The story rules on small tables: a sound set of stories, then one fault at a time, and the
// title finder on sentences that do and do not name a film.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StoryCheck.h"
#include "engine/core/Log.h"

namespace {

using Cells = std::map<std::string, std::string>;

// Writes a CSV field: the quotes around it let a cell hold commas, as in "Nicky, la aprendiz de
// bruja", and a quote inside is doubled, so a"b becomes "a""b". The function of the same name in
// the checker doubles nothing; each is private to its own source file.
std::string Quoted(const std::string& field) {
    std::string out = "\"";
    for (const char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

/// A table of `Table`'s columns holding `rows`; cells a row does not name are empty.
template <class Table>
Table Make(const std::vector<Cells>& rows) {
    // The fixture is written as CSV text and read back by the table's own reader, so a case can
    // put text such as "two thousand" into a number column. The header comes from `Columns()`, and
    // cells are looked up by those names: a misspelt column name in a row is dropped without an
    // error.
    std::string text;
    const auto columns = Table::Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "," : "") + std::string(columns[i].name);
    text += "\n";
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto cell = row.find(std::string(columns[i].name));
            text += (i ? "," : "") + Quoted(cell == row.end() ? "" : cell->second);
        }
        text += "\n";
    }
    return Table::FromCsv(text, "fixture");
}

const Films& FixtureFilms() {
    // Built on the first call and shared by the tests, which only read it. The titles cover the
    // name rules between them: brackets (Hook, Brave), a subtitle (Mission: Impossible), an
    // article and one word (The Birds), several words (Peter Pan), a name too short to look for
    // (Up), a main part without letters (2001) and an apostrophe (Kiki's Delivery Service).
    static const Films films = Make<Films>({
        {{"filmid", "jaws"}, {"en", "Jaws"}, {"es", "Tiburón"}, {"childmode", "Adult"}},
        {{"filmid", "hook"}, {"en", "Hook"}, {"es", "Hook (El capitán Garfio)"}, {"childmode", "All"}},
        {{"filmid", "peter_pan"}, {"en", "Peter Pan"}, {"es", "Peter Pan"}, {"childmode", "Child"}},
        {{"filmid", "the_birds"}, {"en", "The Birds"}, {"es", "Los pájaros"}, {"childmode", "Adult"}},
        {{"filmid", "brave"}, {"en", "Brave"}, {"es", "Brave (Indomable)"}, {"childmode", "Child"}},
        {{"filmid", "up"}, {"en", "Up"}, {"es", "Up"}, {"childmode", "Child"}},
        {{"filmid", "mission"}, {"en", "Mission: Impossible"}, {"es", "Misión: Imposible"}, {"childmode", "Adult"}},
        {{"filmid", "space_odyssey"}, {"en", "2001: A Space Odyssey"}, {"es", "2001: Una odisea del espacio"}},
        {{"filmid", "kiki"}, {"en", "Kiki's Delivery Service"}, {"es", "Nicky, la aprendiz de bruja"}},
    });
    return films;
}

// A set of tables with no problem in it, which a case then changes in one respect before calling
// `Check`. The expected messages depend on the order of the rows: CLUE_UP is level 3, hook_hook is
// row 2 of the challenges, and a story added at the end is row 6, after the header and four
// stories.
struct Fixture {
    FilmLevels levels = Make<FilmLevels>({
        {{"filmid", "jaws"}, {"objectimageid", "jaws_shark"}},
        {{"filmid", "peter_pan"}, {"objectimageid", "peter_pan_crocodile"}},
        {{"filmid", "up"}, {"objectimageid", "CLUE_UP"}, {"imagestatus", "Text"}},
        {{"filmid", "Title"}, {"objectimageid", "title"}},
    });
    FilmChallengeLevels challenges = Make<FilmChallengeLevels>({
        {{"filmid", "hook"}, {"objectimageid", "hook_hook"}},
        {{"filmid", "jaws"}, {"objectimageid", "jaws_shark"}},  // a picture of both tables has one story
    });
    // Kept as cells rather than as a table, so that a case can blank or garble a single one. The
    // sentences hold near misses on purpose of the rules: "brave" and "up" in small letters name
    // no film, "tiburón" is the row's own film, and "Captain Hook" is allowed because the row
    // belongs to Hook.
    std::vector<Cells> stories{
        {{"objectimageid", "jaws_shark"},
         {"filmid", "jaws"},
         {"year", "1975"},
         {"es", "Un gran tiburón blanco ataca a los bañistas de una isla."},
         {"en", "A great white shark hunts swimmers off a holiday island."}},
        {{"objectimageid", "peter_pan_crocodile"},
         {"filmid", "peter_pan"},
         {"year", "1953"},
         {"es", "El cocodrilo persigue al capitán pirata por su reloj."},
         {"en", "The crocodile, brave and hungry, follows the pirate captain up and down."}},
        {{"objectimageid", "CLUE_UP"},
         {"filmid", "up"},
         {"year", "2009"},
         {"es", "La pista lleva a Carl, que vuela en su casa con globos: Up."},
         {"en", "The clue points to Carl, who flies his house with balloons."}},
        {{"objectimageid", "hook_hook"},
         {"filmid", "hook"},
         {"year", "1991"},
         {"es", "El capitán Garfio rapta a los hijos de Peter."},
         {"en", "Captain Hook kidnaps Peter's children."}},
    };

    std::vector<std::string> Check() const {
        engine::Log::SetEcho(false);
        // The checker gets references only, so the table needs a name of its own that lasts until
        // the call returns.
        const LevelStories table = Make<LevelStories>(stories);
        return StoryCheck::Check({FixtureFilms(), levels, challenges, table});
    }
};

// The row with this key, to be changed in place. The key must be among the stories, because the
// result of the search is used without a test, and every row up to the match must have an
// "objectimageid" cell, or `at` throws. The reference ends when the list grows or is replaced.
Cells& Story(Fixture& fixture, const std::string& key) {
    return *std::find_if(fixture.stories.begin(), fixture.stories.end(),
                         [&](const Cells& row) { return row.at("objectimageid") == key; });
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// The ground for the fault cases: a problem in the unchanged fixture would show up in them too and
// upset their count of exactly one.
TEST(StoryCheck, SoundStoriesPass) {
    const auto problems = Fixture{}.Check();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// One change to a sound fixture and the message it must lead to. The expected text is searched for
// inside the problem line, so a case may leave out the row or the end of the message.
struct StoryFault {
    const char* name;
    std::function<void(Fixture&)> make;
    const char* expected;  ///< part of the one problem line the rules must print; none: no problem
};

TEST(StoryCheck, EachFaultIsNamed) {
    std::string spanish110;
    // Each "ñ" takes two bytes in UTF-8, so this is 220 bytes but 110 characters, just what the
    // limit allows. Counting bytes would reject it.
    for (int i = 0; i < 110; ++i) spanish110 += "ñ";
    const std::vector<StoryFault> faults{
        {"no stories at all",
         [](Fixture& f) {
             f.stories.clear();
             // The levels have to go as well: each picture left without a story would add a
             // problem of its own to the one expected.
             f.levels = {};
             f.challenges = {};
         },
         "LevelStories: no stories"},
        {"a level without a story", [](Fixture& f) { f.stories.erase(f.stories.begin() + 2); },
         "FilmLevels level 3: no story for \"CLUE_UP\""},
        {"a challenge level without a story", [](Fixture& f) { f.stories.pop_back(); },
         "FilmChallengeLevels row 2: no story for \"hook_hook\""},
        {"a picture of both tables named where it first shows", [](Fixture& f) { f.stories.erase(f.stories.begin()); },
         "FilmLevels level 1: no story for \"jaws_shark\""},
        {"the closing row needs no story",
         [](Fixture& f) {
             f.levels.dataArray.push_back(f.levels.dataArray.back());  // rows after it are never played
             // The copied row now stands behind the "Title" row, with a picture that has no story.
             // If the levels were collected past "Title", this would give "no story for
             // jaws_extra"; no problem shows that the collecting stops there.
             f.levels.dataArray.back().filmid = "jaws";
             f.levels.dataArray.back().objectimageid = "jaws_extra";
         },
         nullptr},

        {"a story for no level",
         [](Fixture& f) {
             f.stories.push_back(Story(f, "jaws_shark"));
             // Only the key differs from the copied row. Film, year and sentences still agree with
             // the first jaws row, so the missing level is the one thing to report.
             f.stories.back()["objectimageid"] = "jaws_fin";
         },
         "row 6 (\"jaws_fin\"): no level shows this picture or clue"},
        {"a story told twice", [](Fixture& f) { f.stories.push_back(Story(f, "hook_hook")); },
         "row 6 (\"hook_hook\"): repeated"},
        {"a story without a key",
         [](Fixture& f) {
             f.stories.push_back(Story(f, "hook_hook"));
             // The row is a copy of hook_hook, but without a key it is left before the test for
             // repeats and the others, which gives one problem.
             f.stories.back()["objectimageid"] = "";
         },
         "row 6: no objectimageid"},
        {"the film is not the level's right film", [](Fixture& f) { Story(f, "CLUE_UP")["filmid"] = "brave"; },
         "film \"brave\", but the right film of FilmLevels level 3 is \"up\""},
        {"the film of a challenge level",
         [](Fixture& f) {
             // The whole row is replaced, not just the film. Under peter_pan the old year 1991
             // would clash with the 1953 of row 3, and the old sentences would name another film
             // with "Hook" and "El capitán Garfio". In the new ones "garfio" and "hook" are in
             // small letters and name nothing.
             Story(f, "hook_hook") = {{"objectimageid", "hook_hook"},
                                      {"filmid", "peter_pan"},
                                      {"year", "1953"},
                                      {"es", "Un garfio."},
                                      {"en", "A hook."}};
         },
         "the right film of FilmChallengeLevels row 2 is \"hook\""},
        {"no year", [](Fixture& f) { Story(f, "CLUE_UP")["year"] = ""; }, "year 0 is no release year"},
        {"a year that is no number", [](Fixture& f) { Story(f, "CLUE_UP")["year"] = "two thousand"; },
         "year 0 is no release year"},
        {"a year of three digits", [](Fixture& f) { Story(f, "CLUE_UP")["year"] = "209"; },
         "year 209 is no release year"},
        {"a year of five digits", [](Fixture& f) { Story(f, "CLUE_UP")["year"] = "20090"; },
         "year 20090 is no release year"},
        {"a year before the first film show", [](Fixture& f) { Story(f, "CLUE_UP")["year"] = "1894"; },
         "year 1894 is no release year"},
        {"two years for one film",
         [](Fixture& f) {
             // Two levels with the same right film but different pictures, so that two story rows
             // can rightly belong to jaws. The levels of the fixture are replaced and the
             // challenges emptied, because their other pictures would have no story here.
             f.levels = Make<FilmLevels>({{{"filmid", "jaws"}, {"objectimageid", "jaws_shark"}},
                                          {{"filmid", "jaws"}, {"objectimageid", "jaws_swimmer"}}});
             f.challenges = {};
             // The braces copy both rows before the old list is replaced, so the references from
             // `Story` are still good when they are read.
             f.stories = {Story(f, "jaws_shark"), Story(f, "jaws_shark")};
             f.stories[1]["objectimageid"] = "jaws_swimmer";
             // Inside the range of release years, so only the difference from 1975 is reported.
             // The message names the later row first and the row that set the year second.
             f.stories[1]["year"] = "1976";
         },
         "row 3 (\"jaws_swimmer\"): year 1976 for \"jaws\", but LevelStories row 2 (\"jaws_shark\") gives 1975"},
        {"no Spanish sentence", [](Fixture& f) { Story(f, "jaws_shark")["es"] = ""; }, "no Spanish sentence"},
        {"no English sentence", [](Fixture& f) { Story(f, "jaws_shark")["en"] = ""; }, "no English sentence"},
        {"a sentence too long for the card", [](Fixture& f) { Story(f, "jaws_shark")["en"] = std::string(111, 'a'); },
         "the English sentence has 111 characters, at most 110"},
        {"sentences of exactly the most characters, two bytes each in Spanish",
         [spanish110](Fixture& f) {
             // Both sentences have exactly 110 characters, and only more than 110 is a problem.
             // The next case adds one "s" to the Spanish one and gets 111.
             Story(f, "jaws_shark")["es"] = spanish110;
             Story(f, "jaws_shark")["en"] = std::string(110, 'a');
         },
         nullptr},
        {"a long sentence counted in characters, not bytes",
         [spanish110](Fixture& f) { Story(f, "jaws_shark")["es"] = spanish110 + "s"; },
         "the Spanish sentence has 111 characters"},
        {"a one-word title written as a name", [](Fixture& f) { Story(f, "jaws_shark")["en"] = "Hook is not here."; },
         "the English sentence names another film, \"Hook\" (hook)"},
        {"a one-word title without its accent",
         [](Fixture& f) { Story(f, "hook_hook")["es"] = "Un cocodrilo, no un Tiburon."; },
         "the Spanish sentence names another film, \"Tiburón\" (jaws)"},
        {"a title of several words in any case",
         [](Fixture& f) { Story(f, "jaws_shark")["en"] = "Not peter pan's crocodile."; },
         "names another film, \"Peter Pan\" (peter_pan)"},
        {"an article and a word, written as in the title",
         [](Fixture& f) { Story(f, "jaws_shark")["en"] = "Then The Birds came."; },
         "names another film, \"The Birds\" (the_birds)"},
        {"the second title inside brackets",
         [](Fixture& f) { Story(f, "peter_pan_crocodile")["es"] = "Le persigue el capitan garfio."; },
         "the Spanish sentence names another film, \"El capitán Garfio\" (hook)"},
        {"the main part of a title with a subtitle",
         [](Fixture& f) { Story(f, "jaws_shark")["en"] = "A shark on a Mission."; },
         "names another film, \"Mission\" (mission)"},
        {"a title with an apostrophe",
         [](Fixture& f) { Story(f, "jaws_shark")["en"] = "Not kiki's delivery service."; },
         "names another film, \"Kiki's Delivery Service\" (kiki)"},
        {"a title of two words in a Spanish sentence",
         [](Fixture& f) { Story(f, "jaws_shark")["es"] = "Un tiburón que no es Peter Pan."; },
         "the Spanish sentence names another film, \"Peter Pan\" (peter_pan)"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new fixture for each case, so that one fault does not carry over into the next.
        Fixture fixture;
        fault.make(fixture);
        const auto problems = fixture.Check();
        if (!fault.expected) {
            EXPECT_TRUE(problems.empty()) << Joined(problems);
            continue;
        }
        // Exactly one problem: a fault that also trips a second rule fails here, even if the
        // expected text is among the lines.
        EXPECT_EQ(problems.size(), 1u) << Joined(problems);
        EXPECT_NE(problems.front().find(fault.expected), std::string::npos)
            << "expected \"" << fault.expected << "\" in:\n"
            << Joined(problems);
    }
}

// The fixture film with this ID, which must exist, since the search result is used without a test.
// The reference stays good because the film table lives as long as the program.
const FilmsData& Film(const std::string& id) {
    const auto& rows = FixtureFilms().dataArray;
    return *std::find_if(rows.begin(), rows.end(), [&](const FilmsData& film) { return film.filmid == id; });
}

// Calls `NameIn` directly with one film, so neither a story row nor the skipping of the row's own
// film plays a part.
TEST(StoryCheck, FindsTitlesOnlyAsWholeNames) {
    struct Case {
        const char* sentence;
        const char* film;
        // The name as the title writes it, whatever the sentence does: "Los pajaros" must give
        // "Los pájaros". Empty when the sentence does not name the film.
        std::optional<std::string> name;
    };
    const std::vector<Case> cases{
        {"A brave princess shoots for her own hand.", "brave", std::nullopt},  // a common word, not a name
        {"Brave Merida shoots.", "brave", "Brave"},
        {"She is Indomable.", "brave", "Indomable"},
        {"He looks up at the balloons.", "up", std::nullopt},  // one-word titles too short to look for
        {"Up goes the house.", "up", std::nullopt},
        {"A hooked fish and a Hookah.", "hook", std::nullopt},  // only whole words
        {"The captain's hook.", "hook", std::nullopt},
        {"El capitán garfio", "hook", "El capitán Garfio"},
        {"Birds flock over the town.", "the_birds", std::nullopt},
        {"Over the birds' nests.", "the_birds", std::nullopt},  // an article and a common word
        {"Before The Birds, a shark.", "the_birds", "The Birds"},
        {"Before THE BIRDS, a shark.", "the_birds", std::nullopt},
        {"Todos los pájaros.", "the_birds", std::nullopt},
        {"Los pajaros, no.", "the_birds", "Los pájaros"},
        {"Peter and his pan.", "peter_pan", std::nullopt},
        {"PETER PAN", "peter_pan", "Peter Pan"},
        {"A mission to the Moon.", "mission", std::nullopt},
        {"Misión: imposible de olvidar.", "mission", "Misión: Imposible"},
        {"In 2001 the ape throws a bone.", "space_odyssey", std::nullopt},  // a name without letters
        {"Una odisea del espacio, en 2001.", "space_odyssey", std::nullopt},
        {"Kiki flies off on her broom.", "kiki", std::nullopt},
        {"Jaws, the shark.", "jaws", "Jaws"},
        {"The shark's jaws.", "jaws", std::nullopt},
        {"", "jaws", std::nullopt},
    };
    for (const auto& c : cases) {
        // Puts the sentence into the failure message, which would otherwise not tell the cases
        // apart.
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(StoryCheck::NameIn(c.sentence, Film(c.film)), c.name);
    }
}

}  // namespace
