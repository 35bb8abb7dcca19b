#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Puts one content table of the level bundle together from the table the game ships and the
/// bundle's additions to it (a CSV file with the same header).
///
/// The result holds the shipped rows in their order (the level table without its last row, the
/// closing "Title" row) followed by the additions: an addition whose key equals a shipped row's
/// key takes that row's place, the others are appended in their order. The key is the
/// `objectimageid` column when the table has one, else its first column. The level table that
/// comes out must end with a closing row of its own (one with "Show_End_Game").
class BundleComposer {
public:
    /// `table` is the table's name ("FilmLevels"); with no shipped table the additions are the
    /// whole table. None, with `error` saying what and where, for a header that differs from the
    /// shipped one, a cell the game would not read (any problem the content loader reports), an
    /// empty or repeated key among the additions, or a level table without its closing row.
    static std::optional<std::string> Compose(std::string_view table, std::optional<std::string_view> shipped,
                                              std::string_view additions, std::string& error);

    /// One CSV line (ending in "\n"); cells with a comma, a quote or a line break are quoted.
    static std::string CsvLine(const std::vector<std::string>& cells);
};
