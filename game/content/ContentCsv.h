#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/CsvReader.h"

/// Reads one content table from CSV text, cell by cell, and writes one log line (category
/// "content") for everything wrong with it, naming the source, line, column and value:
/// - a header that differs from the expected field names leaves the table empty;
/// - a row with too few cells takes the missing ones as absent, non-empty extra cells are ignored;
/// - a cell that is not of its column's type is taken as absent (empty text, 0); text must be
///   UTF-8: a text in another encoding as a whole (a sheet saved as Latin-1 or Windows-1252) is
///   read as Windows-1252, with one warning, and a bad cell in a UTF-8 text is reported;
/// - a quoted cell that never closes drops that row and the rest of the text.
/// Blank lines are skipped. The typed table loader (`ContentTable`) drives it.
class ContentCsv {
public:
    ContentCsv(std::string_view text, std::string_view source);

    /// Checks the header row against `names`, in order; false (logged) when it differs.
    bool ReadHeader(std::span<const std::string_view> names);
    /// Moves to the next data row; false at the end of the text.
    bool NextRow();
    /// About how many rows are left, for reserving room (see `engine::CsvReader::RecordsAhead`),
    /// never more than a table could sensibly hold.
    std::size_t RowsAhead() const;
    /// Whether a quoted cell that never closes cut the text short (its row and the rest are lost).
    bool RowsDropped() const { return reader_.Error().has_value(); }

    /// Cell `column` (0-based) of the current row as text, read once per row. With `allowed`
    /// values, any other non-empty value is reported and taken as absent.
    std::string Text(std::size_t column, std::span<const std::string_view> allowed = {});
    /// The same as a view, valid until the next row: for copying the text straight into its place.
    std::string_view TextView(std::size_t column, std::span<const std::string_view> allowed = {}) {
        if (column >= record_.fields.size()) return {};
        const std::string_view value = record_.fields[column];
        if (allUtf8_ && allowed.empty()) return value;  // nothing to check: the common cell
        return CheckedText(column, allowed);
    }
    /// Whether cell `column` of this row is absent: past the end of a short row, or refused by
    /// Text (not UTF-8, not an allowed value). An empty cell is present.
    bool Absent(std::size_t column) const;
    /// Cell `column` as a whole number; an empty cell is 0.
    int Int(std::size_t column);
    /// Cell `column` as a finite decimal number with a point ("2.5"); an empty cell is 0.
    float Float(std::size_t column);

    /// The text in UTF-8 that the cells are views into when the text came in Windows-1252; none
    /// when the cells are views into the text given.
    const std::shared_ptr<const std::string>& Decoded() const { return decoded_; }

    /// A whole file, or none when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

private:
    /// "<source> line L, column C" for the cell `column` of the current row.
    std::string Where(std::size_t column) const;
    void Report(std::size_t column, std::string_view problem) const;
    std::string_view Cell(std::size_t column) const;
    /// TextView's checks of a cell in range: UTF-8 when the text as a whole is not, and `allowed`.
    std::string_view CheckedText(std::size_t column, std::span<const std::string_view> allowed);

    std::string source_;
    bool allUtf8_;         ///< the whole text is UTF-8, so every cell is: none needs its own check
    std::shared_ptr<const std::string> decoded_;  ///< the text in UTF-8 when it came in Windows-1252
    engine::CsvReader reader_;
    std::span<const std::string_view> names_;
    engine::CsvRecordView record_;  ///< views into the text (or `decoded_`)
    std::vector<std::size_t> refused_;  ///< cells of this row refused by Text
};
