/*
 * Loads the content tables, picture folders, answer groups and manifests, tests them against each
 * other and returns one line of text per problem. Run holds it all: Load fills the tables and
 * lookup maps, then the checks run in a fixed order, because the ID sets gathered from films and
 * translations are what the level checks look names up in. Level rows and challenge rows are
 * brought to one LevelView so that both go through CheckLevel. A problem does not stop the run; it
 * is added to a shared list and checking goes on.
 */
#include "ContentChecker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "EmojiManifest.h"
#include "StoryCheck.h"
#include "engine/core/LogCapture.h"
#include "engine/graphics/PngCodec.h"
#include "game/content/FilmChallengeLevels.h"
#include "game/content/FilmLevels.h"
#include "game/content/Films.h"
#include "game/content/LevelStories.h"
#include "game/content/MiniGamesActions.h"
#include "game/content/Translation.h"

namespace fs = std::filesystem;

namespace {

// Lower bounds for CheckAtLeast; a count equal to the bound passes. MinPlayableLevels also marks
// the level after which the difficulty must be at its maximum.
constexpr std::size_t MinFilms = 120;
constexpr std::size_t MinFamilyFilms = 40;
constexpr std::size_t MinPlayableLevels = 200;
constexpr std::size_t MinClueLevels = 20;
constexpr std::size_t MinChallengeLevels = 80;
constexpr std::size_t MinAuthoredMinigames = 12;
constexpr float MaxDifficulty = 2.0f;  // the challenge screens show difficulties 0 (easy) to 2 (hard)

// Reserved words in table cells, compared exactly, case included. Title closes the level list,
// RANDOM_FILM takes the place of a wrong answer, RANDOM of a minigame object, and Text marks a row
// as a written clue instead of a picture.
constexpr std::string_view TitleFilm = "Title";
constexpr std::string_view RandomFilm = "RANDOM_FILM";
constexpr std::string_view RandomObject = "RANDOM";
constexpr std::string_view TextStatus = "Text";
// Each of these IDs must have a row in MiniGamesActions, and those rows do not count as authored.
// They are compared letter for letter, so an entry must be spelled as in the table.
constexpr std::array<std::string_view, 4> RandomMinigames{"MinigameGifRamdom", "Minigame4ObjRandom",
                                                          "MinigamePixelRandom", "MinigameColorRandom"};
constexpr std::array<std::string_view, 4> MinigameKinds{"Game01_Gif", "Game02_4Obj", "Game03_Pixel", "Game04_Color"};
// The action names accepted as they stand. Names that begin with MinigamePrefix are not listed
// here, as CheckAction looks them up in the minigame table.
constexpr std::array<std::string_view, 13> Actions{"Show_win",
                                                   "Show_share",
                                                   "Show_prize",
                                                   "Show_rate",
                                                   "Show_roulette",
                                                   "Show_End_Game",
                                                   "Show_Tuto_GamePlay__0",
                                                   "Show_Tuto_Glasses__1",
                                                   "Show_Tuto_Star__2",
                                                   "Show_Tuto_Share__3",
                                                   "Show_Tuto_Live_per_star__4",
                                                   "Show_Tuto_Google_Games__5",
                                                   "Dismiss_Tuto"};
constexpr std::string_view MinigamePrefix = "Minigame";
/// The first levels, in which no film may be the right answer twice.
constexpr std::size_t DistinctFilmLevels = 100;
/// Title words shorter than this say too little to give a film away ("el", "the", "of").
constexpr std::size_t MinTitleWordBytes = 4;
/// Longer title words that give nothing away.
constexpr std::array<std::string_view, 11> CommonWords{"with", "from", "that", "this", "their", "your",
                                                        "para", "como", "sobre", "entre", "desde"};

/// The words of `text`, lower case (ASCII letters folded; other letters kept as they are).
std::set<std::string> Words(std::string_view text) {
    std::set<std::string> words;
    std::string word;
    // Ends the current word, if there is one. A moved-from string has no guaranteed content, so
    // clear() is needed before the next word starts.
    const auto flush = [&] {
        if (!word.empty()) words.insert(std::move(word));
        word.clear();
    };
    for (const char c : text) {
        // isalnum and tolower are undefined for negative values, which a plain char can hold for
        // bytes of 0x80 and above.
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to multi-byte UTF-8 letters and count as part of a word, so
        // "El año 2" gives "el", "año" and "2" rather than a word cut in two at the ñ.
        if (byte >= 0x80 || std::isalnum(byte)) {
            word += static_cast<char>(std::tolower(byte));
        } else {
            flush();
        }
    }
    // The last word has no separator after it to end it.
    flush();
    return words;
}

template <class List>
bool Contains(const List& list, std::string_view value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// Moves the warnings and errors `log` caught so far to `problems`.
void MoveProblems(engine::LogCapture& log, std::vector<std::string>& problems) {
    for (const auto& entry : log.Problems()) problems.push_back(entry.message);
    // Without this, a second call on the same capture would report the same entries again.
    log.Clear();
}

/// The fields of a level row and of a challenge level row that the checks read.
struct LevelView {
    std::string where;
    // The references and pointers lead straight to the cells of a loaded row. A view must not
    // outlive that row or the table holding it.
    const ContentText& filmid;
    const ContentText& objectimageid;
    int coloringadapted;
    const ContentText& imagestatus;
    // The cells film2 to film4. An empty cell means that the level has one button fewer.
    std::array<const ContentText*, 3> wrong;
    float difficulty;
    // A list because the two tables differ: a level row gives six actions, a challenge row five,
    // without actioninit.
    std::vector<const ContentText*> actions;
};

// The state of a single check. Make one, call Check once and drop it: Check moves the list of
// problems out, and the ID sets would still be filled on a second call.
class Run {
public:
    // Keeps a reference, so the options must outlive the object.
    explicit Run(const ContentChecker::Options& options) : options_(options) {}

    // The order matters. CheckFilms fills filmIDs_, which CheckTranslations and the level checks
    // read, and CheckTranslations fills textKeys_, which the clue check in CheckLevel reads. Run
    // earlier, the level checks would report known films and texts as unknown.
    std::vector<std::string> Check() {
        Load();
        CheckFilms();
        CheckTranslations();
        CheckObjectIDs();
        CheckLevels();
        CheckChallengeLevels();
        CheckMinigames();
        const auto stories = StoryCheck::Check({films_, levels_, challenges_, stories_});
        problems_.insert(problems_.end(), stories.begin(), stories.end());
        // A member is not moved on return by itself, so the std::move saves copying the list.
        return std::move(problems_);
    }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    /// "<table>: <count> <what>, at least <needed> are needed" when there are too few.
    void CheckAtLeast(std::string_view table, std::size_t count, std::size_t needed, std::string_view what) {
        if (count >= needed) return;
        Problem(std::string(table) + ": " + std::to_string(count) + " " + std::string(what) + ", at least " +
                std::to_string(needed) + " are needed");
    }

    /// The folder holding the table: a composed level bundle holds only the tables it adds to.
    template <class Table>
    fs::path TablesFolder() const {
        // Decided for each table separately. With a packaged folder given, a table present in
        // assetsDir is taken from there and an absent one from the package. Without one the answer
        // is assetsDir even if the file is missing, and it is left to the loader to deal with
        // that.
        if (options_.packagedAssets.empty() ||
            fs::exists(options_.assetsDir / "tables" / (std::string(Table::TableName) + ".csv"))) {
            return options_.assetsDir;
        }
        return options_.packagedAssets;
    }

    void Load() {
        // Collects what the loaders log, so that their warnings and errors end up in the same list
        // as the problems found here.
        engine::LogCapture log;
        films_ = Films::LoadFromAssets(TablesFolder<Films>());
        levels_ = FilmLevels::LoadFromAssets(TablesFolder<FilmLevels>());
        challenges_ = FilmChallengeLevels::LoadFromAssets(TablesFolder<FilmChallengeLevels>());
        minigames_ = MiniGamesActions::LoadFromAssets(TablesFolder<MiniGamesActions>());
        texts_ = Translation::LoadFromAssets(TablesFolder<Translation>());
        stories_ = LevelStories::LoadFromAssets(TablesFolder<LevelStories>());
        MoveProblems(log, problems_);

        // The order of the folders is their priority, since emplace below keeps the first folder
        // seen for a file name. A picture in assetsDir therefore wins over a packaged one of the
        // same name, and that one over those in morePictures.
        std::vector<fs::path> pictureDirs{options_.assetsDir / "FilmsObjects"};
        if (!options_.packagedAssets.empty()) pictureDirs.push_back(options_.packagedAssets / "FilmsObjects");
        pictureDirs.insert(pictureDirs.end(), options_.morePictures.begin(), options_.morePictures.end());
        for (const auto& dir : pictureDirs) {
            std::error_code error;
            for (const auto& item : fs::directory_iterator(dir, error)) {
                pictureFiles_.emplace(item.path().filename().string(), dir);
            }
            // A folder that cannot be listed is reported and the others are still read.
            if (error) Problem("cannot list the object pictures in " + dir.string());
        }
        // The maps point into dataArray, so the tables must not change after this. With a repeated
        // ID or key, emplace keeps the first row.
        for (const auto& film : films_.dataArray) filmByID_.emplace(film.filmid, &film);
        for (const auto& text : texts_.dataArray) textByKey_.emplace(text.key, &text);
        // Has to follow the filling of filmByID_, in which LoadAnswerGroups looks up each film it
        // reads.
        if (!options_.answerGroups.empty()) LoadAnswerGroups(options_.answerGroups);
        for (const auto& file : options_.moreAnswerGroups) LoadAnswerGroups(file);
        if (!options_.manifest.empty()) manifests_.push_back(EmojiManifest::Load(options_.manifest));
        for (const auto& file : options_.moreManifests) manifests_.push_back(EmojiManifest::Load(file));
        for (const auto& manifest : manifests_) {
            for (const auto& problem : manifest.Problems()) Problem(problem);
        }
    }

    /// "name: film film ..." a line; '#' starts a comment line.
    void LoadAnswerGroups(const fs::path& file) {
        std::ifstream in(file);
        if (!in) {
            Problem("cannot read the answer groups in " + file.string());
            return;
        }
        std::string line;
        // The count goes up for comments and empty lines too, so the number in a message matches
        // the line in the file.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line.front() == '#') continue;
            const auto colon = line.find(':');
            const std::string where = file.filename().string() + " line " + std::to_string(number);
            if (colon == std::string::npos) {
                Problem(where + ": no ':' after the group's name");
                continue;
            }
            // The name is all the text before the first colon. Groups of the same name, even from
            // different files, become one group.
            const std::string group = line.substr(0, colon);
            std::istringstream members(line.substr(colon + 1));
            // The line "sea: A B" records the group "sea" under both A and B. An unknown film is
            // reported and recorded all the same.
            for (std::string film; members >> film;) {
                if (!filmByID_.contains(film)) Problem(where + ": unknown film \"" + film + "\" in group " + group);
                groupsOf_[film].insert(group);
            }
        }
    }

    /// A group that `a` and `b` share, or none.
    std::optional<std::string> SharedGroup(const std::string& a, const std::string& b) const {
        const auto first = groupsOf_.find(a);
        const auto second = groupsOf_.find(b);
        if (first == groupsOf_.end() || second == groupsOf_.end()) return std::nullopt;
        // The sets are sorted, so of several shared groups the alphabetically first is returned
        // and messages stay the same between runs.
        for (const auto& group : first->second) {
            if (second->second.contains(group)) return group;
        }
        return std::nullopt;
    }

    /// One right answer: no wrong answer of the film's group, no answer drawn at run time (it
    /// knows no groups) for a film with one, no clue that names the film.
    void CheckAnswerKey(const LevelView& level) {
        for (const auto* wrong : level.wrong) {
            if (wrong->empty()) continue;
            if (*wrong == RandomFilm) {
                // RANDOM_FILM is not a film ID and has no group to compare, so the test is whether
                // the right film has one at all.
                if (groupsOf_.contains(level.filmid)) {
                    Problem(level.where + ": a random answer for \"" + level.filmid +
                            "\", which has a group; the draw could give a second right answer");
                }
                continue;
            }
            if (const auto group = SharedGroup(level.filmid, *wrong)) {
                Problem(level.where + ": \"" + *wrong + "\" is a second right answer beside \"" + level.filmid +
                        "\" (group " + *group + ")");
            }
        }
        // What follows compares a clue's text with the film's title, so picture levels are done
        // here.
        if (level.imagestatus != TextStatus) return;
        const auto film = filmByID_.find(level.filmid);
        const auto clue = textByKey_.find(level.objectimageid);
        // A missing film or text is reported by CheckLevel, so there is nothing to add here.
        if (film == filmByID_.end() || clue == textByKey_.end()) return;
        // The words of both languages go into one set, so a Spanish title word that turns up in
        // the English clue is found as well.
        std::set<std::string> clueWords = Words(clue->second->es);
        clueWords.merge(Words(clue->second->en));
        for (const ContentText* title : {&film->second->en, &film->second->es}) {
            for (const std::string& word : Words(*title)) {
                // Whole words are compared. Of the title "The Old House", "the" and "old" are too
                // short and only "house" is looked for. The length is in bytes, so "año" has four
                // and is long enough.
                if (word.size() < MinTitleWordBytes || Contains(CommonWords, word)) continue;
                if (clueWords.contains(word)) {
                    Problem(level.where + ": clue \"" + level.objectimageid + "\" gives the title away (\"" + word +
                            "\")");
                }
            }
        }
    }

    void CheckFilms() {
        std::size_t family = 0;
        for (std::size_t i = 0; i < films_.dataArray.size(); ++i) {
            const auto& film = films_.dataArray[i];
            // Index 0 is row 2 of the file, as the header is row 1. The other tables are numbered
            // in the same way.
            const std::string where = "Films row " + std::to_string(i + 2);
            if (film.filmid.empty()) {
                Problem(where + ": no film ID");
                continue;
            }
            // The insert does two jobs: it shows a repeat, and it fills the set that later checks
            // use to tell known films from unknown ones.
            if (!filmIDs_.insert(film.filmid).second) Problem(where + ": film ID \"" + film.filmid + "\" is repeated");
            if (film.en.empty() || film.es.empty()) Problem(where + ": film \"" + film.filmid + "\" lacks a title");
            if (film.childmode.empty()) Problem(where + ": film \"" + film.filmid + "\" has no audience");
            if (film.childmode == "Child" || film.childmode == "All") ++family;
        }
        // Counts distinct IDs, so repeated rows do not help to reach the minimum. The family count
        // below goes by rows.
        CheckAtLeast("Films", filmIDs_.size(), MinFilms, "films");
        CheckAtLeast("Films", family, MinFamilyFilms, "films for children (Child or All)");
    }

    void CheckTranslations() {
        for (std::size_t i = 0; i < texts_.dataArray.size(); ++i) {
            const auto& text = texts_.dataArray[i];
            const std::string where = "Translation row " + std::to_string(i + 2);
            if (text.key.empty()) {
                Problem(where + ": no key");
                continue;
            }
            // Depends on CheckFilms having run, as filmIDs_ would otherwise be empty and no clash
            // could show.
            if (filmIDs_.contains(text.key)) {
                Problem(where + ": key \"" + text.key + "\" is also a film ID; the film's title would win");
            }
            // Also fills textKeys_, in which CheckLevel looks up the clues.
            if (!textKeys_.insert(text.key).second) Problem(where + ": key \"" + text.key + "\" is repeated");
            if (text.es.empty()) Problem(where + ": key \"" + text.key + "\" has no Spanish text");
            if (text.en.empty()) Problem(where + ": key \"" + text.key + "\" has no English text");
        }
    }

    /// Pictures of both level tables; a minigame remembers used objects in one text and tests
    /// membership by substring, so no ID may be part of another.
    void CheckObjectIDs() {
        // A generic lambda, because the two tables have different row types. Clue rows are left
        // out, since their objectimageid is a text key and not a picture.
        const auto collect = [this](const auto& rows) {
            for (const auto& row : rows) {
                if (row.imagestatus != TextStatus && !row.objectimageid.empty()) objectIDs_.insert(row.objectimageid);
            }
        };
        collect(levels_.dataArray);
        collect(challenges_.dataArray);
        for (const auto& a : objectIDs_) {
            for (const auto& b : objectIDs_) {
                // "cat" is part of "catfish", so that pair is reported. The loops visit each pair
                // both ways round, so the test needs to look in one direction only. The a != b
                // test is there because each ID contains itself.
                if (a != b && b.find(a) != std::string::npos) {
                    Problem("object ID \"" + a + "\" is part of \"" + b + "\"; minigames would take one for the other");
                }
            }
        }
    }

    void CheckFilmReference(const std::string& where, const std::string& film) {
        // An empty cell fails here too, as CheckFilms puts no empty ID into the set.
        if (!filmIDs_.contains(film)) Problem(where + ": unknown film \"" + film + "\"");
    }

    void CheckPicture(const std::string& where, const std::string& id) {
        if (id.empty()) {
            Problem(where + ": no object picture");
            return;
        }
        // A picture used by many levels is decoded once, and its problems are reported for the
        // first level that names it.
        if (checkedPictures_.contains(id)) return;
        checkedPictures_.insert(id);
        // One manifest that lists the picture is enough. With no manifests loaded this test is
        // skipped, but the file itself is still checked.
        const bool listed = std::any_of(manifests_.begin(), manifests_.end(),
                                        [&](const EmojiManifest& manifest) { return manifest.Find(id) != nullptr; });
        if (!manifests_.empty() && !listed) Problem(where + ": picture \"" + id + "\" is not in the manifest");
        const std::string name = id + ".png";
        // Looks the name up among those listed by Load instead of asking the file system, so upper
        // and lower case must match even where the file system ignores them.
        const auto found = pictureFiles_.find(name);
        if (found == pictureFiles_.end()) {
            Problem(where + ": no picture file named " + name);
            return;
        }
        const fs::path file = found->second / name;
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Catches the decoder's own messages. They are moved to the problems ahead of the summary
        // line, and only if decoding fails.
        engine::LogCapture log;
        if (!engine::PngCodec::Decode(bytes, file.string())) {
            MoveProblems(log, problems_);
            Problem(where + ": picture " + name + " cannot be read");
        }
    }

    void CheckLevel(const LevelView& level) {
        CheckFilmReference(level.where, level.filmid);
        // Starts with the right film, so a wrong answer equal to it is reported as given twice.
        std::set<std::string> answers{level.filmid};
        // Starts at 1 for the right answer. A random answer adds a button but skips the film and
        // repeat tests, as its film is not known here, so a level may have several.
        int buttons = 1;
        for (const auto* wrong : level.wrong) {
            if (wrong->empty()) continue;
            ++buttons;
            if (*wrong == RandomFilm) continue;
            CheckFilmReference(level.where, *wrong);
            if (!answers.insert(*wrong).second) Problem(level.where + ": answer \"" + *wrong + "\" is given twice");
        }
        if (buttons < 2) Problem(level.where + ": no wrong answer");
        CheckAnswerKey(level);
        // The meaning of objectimageid depends on the status: a text key for a clue, a picture ID
        // for anything else.
        if (level.imagestatus == TextStatus) {
            if (!textKeys_.contains(level.objectimageid)) {
                Problem(level.where + ": clue \"" + level.objectimageid + "\" has no text");
            }
            if (level.coloringadapted != 0) Problem(level.where + ": a clue cannot be coloured (coloringadapted != 0)");
        } else {
            CheckPicture(level.where, level.objectimageid);
        }
        // 0 means that the level is not coloured and is always accepted, so both 1 and 2 are
        // reported while 3 and 8 pass.
        if (level.coloringadapted != 0 && (level.coloringadapted < 3 || level.coloringadapted > 8)) {
            Problem(level.where + ": coloringadapted must be 0 or 3 to 8");
        }
        if (level.difficulty < 0.0f || level.difficulty > MaxDifficulty) {
            Problem(level.where + ": difficulty outside 0 to 2");
        }
        for (const auto* action : level.actions) CheckAction(level.where, *action);
    }

    void CheckAction(const std::string& where, const std::string& action) {
        // An empty cell means no action. Fixed names are tried before the prefix, so a name in the
        // list needs no row in the minigame table.
        if (action.empty() || Contains(Actions, action)) return;
        if (action.starts_with(MinigamePrefix)) {
            if (!minigames_.FindMiniGameByID(action)) Problem(where + ": no minigame \"" + action + "\"");
            return;
        }
        Problem(where + ": unknown action \"" + action + "\"");
    }

    void CheckLevels() {
        const auto& rows = levels_.dataArray;
        std::size_t clues = 0;
        // Holds the row count until a Title row is found, which marks it as absent. Once found,
        // its index is also the number of playable levels: index 200 means levels 1 to 200 come
        // before it.
        std::size_t title = rows.size();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            const std::string where =
                "FilmLevels row " + std::to_string(i + 2) + " (level " + std::to_string(i + 1) + ")";
            // The closing row is not a question, so only its picture and two of its actions are
            // checked. The loop ends here, which leaves later rows out of the level checks and the
            // clue count.
            if (row.filmid == TitleFilm) {
                title = i;
                CheckPicture(where, row.objectimageid);
                for (const auto* action : {&row.actioninit, &row.actionwin}) CheckAction(where, *action);
                break;
            }
            if (row.imagestatus == TextStatus) ++clues;
            // The difficulty rises to the top on level 200; the levels after it stay there.
            if (i >= MinPlayableLevels && row.difficulty != MaxDifficulty) {
                // Index 200 is level 201, so level 200 itself is not held to this rule.
                Problem(where + ": difficulty below 2 after level " + std::to_string(MinPlayableLevels));
            }
            // The values are matched to the members of LevelView by position, so a change of order
            // there must be made here and in CheckChallengeLevels.
            CheckLevel({where,
                        row.filmid,
                        row.objectimageid,
                        row.coloringadapted,
                        row.imagestatus,
                        {&row.film2, &row.film3, &row.film4},
                        row.difficulty,
                        {&row.actioninit, &row.actionwin, &row.actionfail, &row.actionfail2, &row.actionfail3,
                         &row.timedaction}});
        }
        if (title == rows.size()) {
            Problem("FilmLevels: no \"Title\" row closes the levels");
        } else if (title + 1 != rows.size()) {
            // With 205 rows and Title at index 200, 205 - 200 - 1 = 4 rows follow it.
            Problem("FilmLevels: " + std::to_string(rows.size() - title - 1) +
                    " rows after the \"Title\" row are never played");
        }
        // Later levels bring films not answered yet rather than the same ones again.
        std::map<std::string, std::size_t> firstLevelOf;
        for (std::size_t i = 0; i < std::min({title, rows.size(), DistinctFilmLevels}); ++i) {
            // For a film already in the map, emplace changes nothing and returns the existing
            // entry. A third use therefore names the first level again, not the second.
            const auto [first, added] = firstLevelOf.emplace(rows[i].filmid, i + 1);
            if (!added) {
                Problem("FilmLevels level " + std::to_string(i + 1) + ": \"" + rows[i].filmid +
                        "\" was already the answer of level " + std::to_string(first->second) +
                        "; no film is asked for twice in the first " + std::to_string(DistinctFilmLevels) + " levels");
            }
        }
        CheckAtLeast("FilmLevels", title, MinPlayableLevels, "levels before \"Title\"");
        CheckAtLeast("FilmLevels", clues, MinClueLevels, "clue levels");
        // Looks only at the rows before Title. Without a Title row the result is not reported, as
        // that problem is in the list already.
        const bool ends = std::any_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(title),
                                      [](const FilmLevelsData& row) { return row.actionwin == "Show_End_Game"; });
        if (title < rows.size() && !ends) Problem("FilmLevels: no level ends the game (Show_End_Game)");
        // A level that ends the game before the last one says the game is over while levels remain.
        for (std::size_t i = 0; i + 1 < title; ++i) {
            // The loop bound leaves out index title - 1, the last level, where ending the game is
            // right. Written as i + 1 < title, it also holds for title = 0, where title - 1 would
            // wrap round to a huge number.
            if (rows[i].actionwin == "Show_End_Game") {
                Problem("FilmLevels row " + std::to_string(i + 2) + " (level " + std::to_string(i + 1) +
                        "): ends the game before the last level " + std::to_string(title));
            }
        }
        // One row is enough. Its film must have an audience other than Adult, and its picture must
        // be among the files that Load found.
        const bool child = std::any_of(rows.begin(), rows.end(), [&](const FilmLevelsData& row) {
            const auto* film = films_.FindFilmByFilmLevelsData(row);
            return film && !film->childmode.empty() && film->childmode != "Adult" && row.imagestatus != TextStatus &&
                   pictureFiles_.contains(row.objectimageid + ".png");
        });
        if (!child) Problem("FilmLevels: no picture level of a children's film; the child mode has nothing to play");
    }

    void CheckChallengeLevels() {
        const auto& rows = challenges_.dataArray;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            const std::string where = "FilmChallengeLevels row " + std::to_string(i + 2);
            // This set covers the challenge table alone, so an object may also appear in
            // FilmLevels.
            if (!seen.insert(row.objectimageid).second) {
                Problem(where + ": object \"" + row.objectimageid +
                        "\" is repeated; challenges remember objects by ID");
            }
            // One of the two object types is enough.
            if (row.challenge1.empty() && row.challenge2.empty()) Problem(where + ": no object type");
            // The fixed 0 goes in as coloringadapted, so the colouring tests in CheckLevel have
            // nothing to report for challenges.
            CheckLevel({where,
                        row.filmid,
                        row.objectimageid,
                        0,
                        row.imagestatus,
                        {&row.film2, &row.film3, &row.film4},
                        row.difficulty,
                        {&row.actionwin, &row.actionfail, &row.actionfail2, &row.actionfail3, &row.timedaction}});
        }
        CheckAtLeast("FilmChallengeLevels", rows.size(), MinChallengeLevels, "rows");
    }

    void CheckMinigames() {
        std::set<std::string> ids;
        std::size_t authored = 0;
        for (std::size_t i = 0; i < minigames_.dataArray.size(); ++i) {
            const auto& row = minigames_.dataArray[i];
            const std::string where = "MiniGamesActions row " + std::to_string(i + 2);
            // CheckAction looks up only names with this prefix, so a row without it could not be
            // reached from a level.
            if (!row.actionid.starts_with(MinigamePrefix)) {
                Problem(where + ": \"" + row.actionid + "\" does not begin with \"Minigame\"; no action can start it");
            }
            if (!ids.insert(row.actionid).second) Problem(where + ": minigame \"" + row.actionid + "\" is repeated");
            if (!Contains(MinigameKinds, row.minigame))
                Problem(where + ": unknown minigame kind \"" + row.minigame + "\"");
            if (!Contains(RandomMinigames, row.actionid)) ++authored;
            for (const auto* object :
                 {&row.film1, &row.film2, &row.film3, &row.film4, &row.film5, &row.film6, &row.film7, &row.film8}) {
                // An empty cell is an unused place and RANDOM names no particular object, so
                // neither is looked up.
                if (object->empty() || *object == RandomObject) continue;
                // A row in either level table will do.
                if (!levels_.FindByObjectID(*object) && !challenges_.FindConvertedByObjectID(*object)) {
                    Problem(where + ": object \"" + *object + "\" has no level");
                }
            }
            // Tested separately because the loop above passes over empty cells.
            if (row.film1.empty()) Problem(where + ": no correct object (film1)");
        }
        // Runs after the loop, when `ids` holds the IDs of all rows. The conversion to std::string
        // is needed because this set cannot be searched with a string_view.
        for (const auto id : RandomMinigames) {
            if (!ids.contains(std::string(id))) Problem("MiniGamesActions: no row \"" + std::string(id) + "\"");
        }
        CheckAtLeast("MiniGamesActions", authored, MinAuthoredMinigames, "authored minigames");
    }

    const ContentChecker::Options& options_;
    std::vector<std::string> problems_;
    // Loaded once by Load and then only read, since filmByID_ and textByKey_ hold pointers to
    // their rows.
    Films films_;
    FilmLevels levels_;
    FilmChallengeLevels challenges_;
    MiniGamesActions minigames_;
    Translation texts_;
    LevelStories stories_;
    std::vector<EmojiManifest> manifests_;
    std::map<std::string, fs::path> pictureFiles_;  ///< picture file name -> the folder holding it
    // Filled by CheckFilms while it runs, unlike filmByID_, which is ready after Load.
    std::set<std::string> filmIDs_;
    std::set<std::string> textKeys_;
    std::set<std::string> objectIDs_;
    // Picture IDs already handled by CheckPicture, shared by levels and challenges.
    std::set<std::string> checkedPictures_;
    std::map<std::string, std::set<std::string>> groupsOf_;  ///< film ID -> its answer groups
    std::map<std::string, const FilmsData*> filmByID_;         ///< the first row of each film ID
    std::map<std::string, const TranslationData*> textByKey_;  ///< the first row of each key
};

}  // namespace

// Each call makes a new Run, so nothing carries over from one check to the next.
std::vector<std::string> ContentChecker::Check(const Options& options) { return Run(options).Check(); }
