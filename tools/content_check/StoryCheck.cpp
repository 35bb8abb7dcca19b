/*
 * Checks the rows of the story table against both level tables and the film table, and returns
 * each broken rule as a line of text. `Check` makes a `StoryRun` for one call: it first maps each
 * picture or clue to the levels showing it, then tests the story rows against that map, and last
 * reports the pictures that no row told of. The title search cuts sentence and title into words
 * without accents and looks for the title's words as an unbroken run in the sentence. A problem in
 * one row does not stop the checks of the next.
 */
#include "StoryCheck.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view TitleFilm = "Title";

/// The code points of UTF-8 `text`; a byte that starts no valid sequence stands for itself.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80           ? 1
                                   : (byte >> 5) == 0x6  ? 2
                                   : (byte >> 4) == 0xE  ? 3
                                   : (byte >> 3) == 0x1E ? 4
                                                         : 0;
        // A sequence cut off by the end of the text is invalid, which also keeps the loop below
        // from reading past it. "ñ" is C3 B1: the first byte gives length 2 and the bits 3, the
        // second adds 0x31, so the code is (3 << 6) | 0x31 = 0xF1.
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1 ? byte : length == 2 ? (byte & 0x1F) : length == 3 ? (byte & 0x0F) : (byte & 0x07);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only this one byte is used up. The bytes after it are decoded afresh, so a good
            // character behind a broken one is not lost.
            out.push_back(byte);
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

/// The Latin-1 letters with their accent taken off ("á" -> "a", "Ñ" -> "N"); others unchanged.
char32_t Unaccented(char32_t c) {
    // U+00C0 to U+00FF; '*' keeps the letter as it is.
    static constexpr std::string_view Base = "AAAAAA*CEEEEIIII*NOOOOO*OUUUUY**aaaaaa*ceeeeiiii*nooooo*ouuuuy*y";
    if (c < 0xC0 || c > 0xFF) return c;
    // The table has 64 entries, one for each code from U+00C0: "ñ" (0xF1) is entry 49, which holds
    // 'n'. The range test must come first, or the index would fall outside the table.
    const char base = Base[c - 0xC0];
    return base == '*' ? c : static_cast<char32_t>(base);
}

/// Letters and digits make words; everything else (spaces, punctuation, apostrophes, the
/// Latin-1 and general punctuation blocks) parts them.
bool InWord(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
    // The typographic apostrophe (U+2019) parts words as the ASCII one does, so "Kiki's" gives
    // "Kiki" and "s" in either spelling.
    return !(c >= 0x2000 && c <= 0x206F);
}

struct Word {
    std::u32string written;  ///< without accents, case kept
    std::u32string folded;   ///< without accents, lower case
};

std::vector<Word> Words(std::string_view text) {
    std::vector<Word> words;
    Word word;
    const auto flush = [&] {
        if (!word.written.empty()) words.push_back(std::move(word));
        // A moved-from string has no promised content, so the word is reset before the next one
        // starts.
        word = {};
    };
    for (const char32_t c : Decode(text)) {
        if (!InWord(c)) {
            flush();
            continue;
        }
        const char32_t plain = Unaccented(c);
        word.written.push_back(plain);
        // The accent goes first, so "É" becomes 'E' and then 'e'; only A to Z are lowered.
        word.folded.push_back(plain >= 'A' && plain <= 'Z' ? plain - 'A' + 'a' : plain);
    }
    // Without this, a text that ends in a letter or digit would lose its last word.
    flush();
    return words;
}

bool HasLetter(const std::vector<Word>& words) {
    for (const auto& word : words) {
        for (const char32_t c : word.written) {
            // `Words` lets only letters and digits in, so whatever is no digit here counts as a
            // letter.
            if (c < '0' || c > '9') return true;
        }
    }
    return false;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

/// A title and its main parts: before ": ", and outside and inside brackets.
std::vector<std::string> NamesOf(const std::string& title) {
    // The whole title comes first and `NameIn` returns the first name that fits, so "Misión:
    // Imposible" is reported in full, not as "Misión". A part that comes out empty has no words,
    // and `Holds` turns it down.
    std::vector<std::string> names{title};
    if (const auto colon = title.find(": "); colon != std::string::npos)
        names.push_back(Trimmed(title.substr(0, colon)));
    const auto open = title.find('(');
    const auto close = open == std::string::npos ? std::string::npos : title.find(')', open);
    if (close != std::string::npos) {
        names.push_back(Trimmed(title.substr(0, open) + title.substr(close + 1)));
        names.push_back(Trimmed(title.substr(open + 1, close - open - 1)));
    }
    return names;
}

/// The articles that may open a title in either language.
constexpr std::array<std::u32string_view, 9> Articles{U"the", U"a", U"an", U"el", U"la", U"los", U"las", U"un", U"una"};

/// Whether the words of `name` stand one after another in `sentence`. A name of one word, with or
/// without an article before it ("Brave", "The Birds", "Los pájaros"), is a common phrase as often
/// as a title: it counts only as written in the title, capitals included.
bool Holds(const std::vector<Word>& sentence, const std::vector<Word>& name) {
    if (name.empty() || !HasLetter(name)) return false;
    const std::size_t article =
        name.size() == 2 && std::find(Articles.begin(), Articles.end(), name.front().folded) != Articles.end() ? 1 : 0;
    // "The Birds" gives 2 - 1 = 1 and counts as one word; "Peter Pan" gives 2 - 0 = 2. The article
    // still takes part in the comparison: "the Birds" does not match.
    const bool oneWord = name.size() - article == 1;
    if (oneWord && name.back().written.size() < StoryCheck::MinOneWordName) return false;
    // Adding on the left avoids subtracting unsigned sizes, which would wrap round when the name
    // is longer than the sentence.
    for (std::size_t start = 0; start + name.size() <= sentence.size(); ++start) {
        bool same = true;
        for (std::size_t k = 0; same && k < name.size(); ++k) {
            same =
                oneWord ? sentence[start + k].written == name[k].written : sentence[start + k].folded == name[k].folded;
        }
        if (same) return true;
    }
    return false;
}

std::size_t CountCharacters(std::string_view text) { return Decode(text).size(); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// A level showing a picture or clue: where it is and its right film.
struct LevelOf {
    std::string where;
    std::string filmid;
};

// The state of one check, used once, since `Check` moves the problems out at the end. It only
// refers to the tables, which must outlive it.
class StoryRun {
public:
    explicit StoryRun(const StoryCheck::Tables& tables) : tables_(tables) {}

    std::vector<std::string> Check() {
        // Must come before the rows: `CheckRow` looks up each picture in `levelsOf_`, and the last
        // loop walks `keys_`.
        CollectLevels();
        if (tables_.stories.dataArray.empty()) Problem("LevelStories: no stories");
        for (std::size_t i = 0; i < tables_.stories.dataArray.size(); ++i) CheckRow(i);
        for (const auto& key : keys_) {
            if (!storied_.contains(key)) Problem(levelsOf_.at(key).front().where + ": no story for " + Quoted(key));
        }
        return std::move(problems_);
    }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    void CollectLevels() {
        const auto& levels = tables_.levels.dataArray;
        // The first row with the film "Title" ends the levels; rows behind it need no story.
        for (std::size_t i = 0; i < levels.size() && levels[i].filmid != TitleFilm; ++i) {
            Add(levels[i].objectimageid, "FilmLevels level " + std::to_string(i + 1), levels[i].filmid);
        }
        const auto& challenges = tables_.challenges.dataArray;
        for (std::size_t i = 0; i < challenges.size(); ++i) {
            // Rows are counted with the header line as row 1, so index 0 is row 2.
            Add(challenges[i].objectimageid, "FilmChallengeLevels row " + std::to_string(i + 2), challenges[i].filmid);
        }
    }

    void Add(const std::string& key, std::string where, const std::string& filmid) {
        if (key.empty()) return;
        auto& shown = levelsOf_[key];
        // The map sorts by key, so this list keeps the table order for the report. A key enters it
        // once, in the call that also stores its first level.
        if (shown.empty()) keys_.push_back(key);
        shown.push_back({std::move(where), filmid});
    }

    void CheckRow(std::size_t index) {
        const auto& row = tables_.stories.dataArray[index];
        const std::string where = "LevelStories row " + std::to_string(index + 2);
        if (row.objectimageid.empty()) {
            Problem(where + ": no objectimageid");
            return;
        }
        const std::string story = where + " (" + Quoted(row.objectimageid) + ")";
        // A repeated row is reported and then still checked like any other.
        if (!storied_.insert(row.objectimageid).second) {
            Problem(story + ": repeated; the card would show only the last row");
        }
        const auto levels = levelsOf_.find(row.objectimageid);
        if (levels == levelsOf_.end()) {
            Problem(story + ": no level shows this picture or clue");
        } else {
            for (const auto& level : levels->second) {
                if (level.filmid != row.filmid) {
                    Problem(story + ": film " + Quoted(row.filmid) + ", but the right film of " + level.where + " is " +
                            Quoted(level.filmid));
                }
            }
        }
        CheckYear(story, row);
        CheckSentence(story, row, row.es, "Spanish");
        CheckSentence(story, row, row.en, "English");
    }

    void CheckYear(const std::string& story, const LevelStoriesData& row) {
        if (row.year < StoryCheck::FirstYear || row.year > StoryCheck::LastYear) {
            Problem(story + ": year " + std::to_string(row.year) + " is no release year (" +
                    std::to_string(StoryCheck::FirstYear) + " to " + std::to_string(StoryCheck::LastYear) + ")");
            // A year out of range is not recorded, so later rows of the film are not measured
            // against it.
            return;
        }
        if (row.filmid.empty()) return;
        // `emplace` keeps the first entry: with 1975, 1976 and 1976, both later rows are compared
        // with 1975 and reported.
        const auto [first, added] = yearOf_.emplace(row.filmid, std::make_pair(row.year, story));
        if (!added && first->second.first != row.year) {
            Problem(story + ": year " + std::to_string(row.year) + " for " + Quoted(row.filmid) + ", but " +
                    first->second.second + " gives " + std::to_string(first->second.first) + "; a film has one year");
        }
    }

    void CheckSentence(const std::string& story, const LevelStoriesData& row, const std::string& sentence,
                       std::string_view language) {
        if (sentence.empty()) {
            Problem(story + ": no " + std::string(language) + " sentence");
            return;
        }
        if (const auto length = CountCharacters(sentence); length > StoryCheck::MaxLetters) {
            Problem(story + ": the " + std::string(language) + " sentence has " + std::to_string(length) +
                    " characters, at most " + std::to_string(StoryCheck::MaxLetters) + " fit the card");
        }
        for (const auto& film : tables_.films.dataArray) {
            if (film.filmid == row.filmid) continue;
            // Both titles of a film are tried whatever the language of the sentence, and one film
            // gives at most one problem per sentence.
            if (const auto name = StoryCheck::NameIn(sentence, film)) {
                Problem(story + ": the " + std::string(language) + " sentence names another film, " + Quoted(*name) +
                        " (" + film.filmid + ")");
            }
        }
    }

    const StoryCheck::Tables& tables_;
    std::vector<std::string> problems_;
    std::map<std::string, std::vector<LevelOf>> levelsOf_;  ///< picture or clue -> the levels showing it
    std::vector<std::string> keys_;                         ///< the pictures and clues in level order
    std::set<std::string> storied_;
    std::map<std::string, std::pair<int, std::string>> yearOf_;  ///< film -> its first year and where
};

}  // namespace

std::vector<std::string> StoryCheck::Check(const Tables& tables) { return StoryRun(tables).Check(); }

std::optional<std::string> StoryCheck::NameIn(std::string_view sentence, const FilmsData& film) {
    const auto words = Words(sentence);
    for (const ContentText* title : {&film.en, &film.es}) {
        for (const auto& name : NamesOf(*title)) {
            // The name is returned as the title spells it, not as the sentence does: "capitan
            // garfio" after "el" gives "El capitán Garfio".
            if (Holds(words, Words(name))) return name;
        }
    }
    return std::nullopt;
}
