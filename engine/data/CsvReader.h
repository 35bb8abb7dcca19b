#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One record of a CSV text: its fields and where it starts, so errors can point at a cell.
struct CsvRecord {
    std::size_t line = 0;             ///< 1-based line of the record's first line
    std::vector<std::string> fields;  ///< at least one; an empty line is one empty field
};

/// Where a quoted field that never closes was opened.
struct CsvError {
    std::size_t line = 0;    ///< 1-based
    std::size_t column = 0;  ///< 1-based field number in its record
};

/// Reads CSV text as spreadsheets write it: comma-separated, fields optionally in double quotes,
/// a doubled quote inside quotes for one quote character, and commas and line breaks kept inside
/// quotes. A leading UTF-8 byte-order mark is skipped; lines may end in CRLF, LF or a lone CR.
/// Bytes are never reinterpreted, so accented text comes out as it went in.
///
/// The input is outside data, so nothing in it can make the reader fail: a quote inside an
/// unquoted field, or text after a closing quote, is kept literally; a quote that never closes
/// ends reading with an error (the broken record is not reported, the ones before it are).
/// The reader does not copy the text: it must outlive the reader.
class CsvReader {
public:
    explicit CsvReader(std::string_view text);

    /// The next record into `record` (its storage is reused); false at the end or at an error.
    bool Next(CsvRecord& record);
    /// Set once a quoted field ran to the end of the text.
    const std::optional<CsvError>& Error() const { return error_; }

private:
    /// Consumes a line break at the cursor, if there is one.
    bool SkipLineBreak();
    /// Reads a quoted field at the cursor (on its opening quote) into `out`; false if unterminated.
    bool ReadQuoted(std::string& out);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::optional<CsvError> error_;
};

}  // namespace engine
