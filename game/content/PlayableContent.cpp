/*
 * Judges whether the level and film tables can be played, and logs what is wrong with them.
 * `LevelProblem` decides for a single row; `TablesProblem` and `Report` both build on it, so
 * refusing the tables and warning about a level follow the same rule. Nothing is changed or
 * stored.
 */
#include "game/content/PlayableContent.h"

#include "engine/core/Log.h"
#include "engine/util/Printable.h"

namespace {

constexpr std::string_view Category = "content";
constexpr std::string_view RandomFilm = "RANDOM_FILM";

bool HasFilm(const Films& films, const std::string& filmID) {
    for (const auto& film : films.dataArray) {
        if (film.Filmid() == filmID) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> PlayableContent::LevelProblem(const FilmLevelsData& row, const Films& films) {
    if (row.Filmid().empty()) return "it names no right film";
    // The closing row's "Title" is not looked up among the films, but that row still needs an
    // object ID to pass the check below.
    if (row.Filmid() != TITLE_FILM && !HasFilm(films, row.Filmid()))
        return "its film \"" + engine::Printable(row.Filmid()) + "\" is not in the Films table";
    if (row.Objectimageid().empty()) return "it has neither a picture nor a clue";
    return std::nullopt;
}

std::optional<std::string> PlayableContent::TablesProblem(const Films& films, const FilmLevels& levels) {
    if (films.dataArray.empty()) return "the Films table has no films";
    if (levels.dataArray.empty()) return "the FilmLevels table has no levels";
    for (const auto& row : levels.dataArray) {
        // One playable level is enough to accept the tables. The closing row does not count, so a
        // table holding nothing else is refused.
        if (row.Filmid() != TITLE_FILM && !LevelProblem(row, films)) return std::nullopt;
    }
    return "no level of the FilmLevels table can be played";
}

void PlayableContent::Report(const Films& films, const FilmLevels& levels, std::string_view source) {
    if (films.dataArray.empty()) {
        engine::Log::Error("The Films table is empty: no level can show its answers", Category);
        // Stops here because with no films every lookup below would fail and log a warning for
        // each level.
        return;
    }
    const std::string where(source);
    for (std::size_t i = 0; i < levels.dataArray.size(); ++i) {
        const FilmLevelsData& row = levels.dataArray[i];
        const std::string level = where + " level " + std::to_string(i + 1);
        if (const auto problem = LevelProblem(row, films)) {
            engine::Log::Warning(level + " cannot be played: " + *problem + "; it is stepped over", Category);
            continue;
        }
        for (const ContentText* wrong : {&row.Film2(), &row.Film3(), &row.Film4()}) {
            // An empty answer and the "RANDOM_FILM" marker name no particular film, so neither is
            // looked up.
            if (wrong->empty() || *wrong == RandomFilm || HasFilm(films, *wrong)) continue;
            engine::Log::Warning(level + ": the answer \"" + engine::Printable(*wrong) +
                                     "\" is not in the Films table; its button shows the ID",
                                 Category);
        }
    }
}
