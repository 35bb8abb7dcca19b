#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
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

/// One record as views into the text, for readers that copy each cell once or not at all. A field
/// that is not one run of the text (a doubled quote, text after a closing quote) is put together in
/// `joined`, and its view points there: the views hold until the next record or the text goes.
struct CsvRecordView {
    std::size_t line = 0;                  ///< 1-based line of the record's first line
    std::vector<std::string_view> fields;  ///< at least one; an empty line is one empty field
    std::string joined;                    ///< the fields that had to be put together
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
/// The reader does not copy the text: it must outlive the reader (and the views it gives).
class CsvReader {
public:
    explicit CsvReader(std::string_view text);

    /// The next record into `record` (its storage is reused); false at the end or at an error.
    bool Next(CsvRecord& record);
    /// The same as views, without copying the cells that are runs of the text.
    bool Next(CsvRecordView& record);
    /// About how many records are left: the line breaks ahead (of one kind), for reserving room.
    /// Quoted line breaks and blank lines make it more, mixed line ends fewer.
    std::size_t RecordsAhead() const;
    /// Set once a quoted field ran to the end of the text.
    const std::optional<CsvError>& Error() const { return error_; }

private:
    /// Where the special bytes of one 64-byte block of the text are, one bit per byte, found with
    /// a few wide comparisons: the reader finds the end of most cells with one bit search.
    static constexpr std::size_t BlockBytes = 64;
    struct Block {
        std::size_t start = std::string_view::npos;
        std::uint64_t separators = 0;       ///< commas and line breaks
        std::uint64_t quotesAndBreaks = 0;  ///< quotes and line breaks
    };
    /// Consumes a line break at the cursor, if there is one.
    bool SkipLineBreak();
    /// Where the next comma or line break at or after `from` is (the text's size when none is).
    std::size_t NextSeparator(std::size_t from) { return NextInBlock(from, &Block::separators); }
    /// Where the next quote or line break at or after `from` is (the text's size when none is).
    std::size_t NextQuoteOrBreak(std::size_t from) { return NextInBlock(from, &Block::quotesAndBreaks); }
    std::size_t NextInBlock(std::size_t from, std::uint64_t Block::*mask) {
        // Most cells end in the block the reader is looking at already.
        if (from - block_.start < BlockBytes) {
            const std::uint64_t ahead = block_.*mask >> (from - block_.start);
            if (ahead != 0) return from + static_cast<std::size_t>(std::countr_zero(ahead));
        }
        return NextMarked(from, mask);
    }
    /// The next byte at or after `from` whose bit is set in the block masks `Block::*mask`.
    std::size_t NextMarked(std::size_t from, std::uint64_t Block::*mask);
    /// Where a field of the record being read lies: a run of the text, or part of its `joined`.
    struct Piece {
        std::size_t offset = 0;
        std::size_t size = 0;
        bool joined = false;
    };
    /// Adds the run `[offset, offset + size)` of the text to the field `piece` of `record`.
    void Append(Piece& piece, std::size_t offset, std::size_t size, CsvRecordView& record) const;
    /// Ends the field `field` of `record` that is in `record.joined`.
    void EndJoinedField(const Piece& field, CsvRecordView& record);
    /// Reads a quoted field at the cursor (on its opening quote) into `piece`; false if unterminated.
    bool ReadQuoted(Piece& piece, CsvRecordView& record);

    std::string_view text_;
    Block block_;
    struct JoinedField {
        std::size_t index = 0;
        Piece piece;
    };
    std::vector<JoinedField> joinedFields_;  ///< the record's fields that are in `joined`
    CsvRecordView copied_;       ///< what Next(CsvRecord&) reads before copying
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::optional<CsvError> error_;
};

}  // namespace engine
