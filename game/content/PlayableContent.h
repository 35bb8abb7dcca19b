#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/content/FilmLevels.h"
#include "game/content/Films.h"

/// What in the level and film tables cannot be played. A level row keeps its place whatever is
/// wrong with it (level N is row N - 1, and the stored level, the per-slot films and the surprise
/// levels all count rows), so the game steps over a row that cannot be shown; tables with no level
/// that can be shown are refused as a whole.
class PlayableContent {
public:
    /// The right answer of the closing row, which names no film of the film table.
    static constexpr std::string_view TITLE_FILM = "Title";

    /// Why `row` cannot be shown as a level (no right film, a right film the film table lacks, no
    /// picture or clue), or none when it can.
    static std::optional<std::string> LevelProblem(const FilmLevelsData& row, const Films& films);
    /// Why the two tables cannot be played at all (no films, no levels, no level that can be
    /// shown), or none when they can.
    static std::optional<std::string> TablesProblem(const Films& films, const FilmLevels& levels);
    /// Logs, once per table pair, what play would otherwise show as raw IDs (category "content"):
    /// an empty film table, each level whose right film cannot be found (it is stepped over) and
    /// each wrong answer naming a film the film table lacks. `source` names the level table.
    static void Report(const Films& films, const FilmLevels& levels, std::string_view source);
};
