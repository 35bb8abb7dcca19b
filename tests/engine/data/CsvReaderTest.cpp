/*
 * Feeds texts to the reader and compares the fields, the starting line of each record and the
 * place of a quote that never closes. A table of cases drives one parameterised test, while two
 * further tests slide the same text across block edges and check the count of records ahead.
 * Reading follows one pattern: Next() fills a reused record until it returns false, and then
 * Error() tells a normal end from an open quote.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/CsvReader.h"

namespace {

using engine::CsvReader;
using engine::CsvRecord;

// `line` is the line of the text on which the record starts, counted from 1. It is not the
// record's index: quoted line breaks make it jump, for example 1, 3, 5, 7.
struct Expected {
    std::size_t line;
    std::vector<std::string> fields;
};

// With an error set, `records` holds just those completed before the broken one. `name` becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct Case {
    const char* name;
    std::string text;
    std::vector<Expected> records;
    std::optional<engine::CsvError> error;  ///< where an unterminated quote opened
};

// "\n", "\r\n" and a lone "\r" each count as one line, inside quotes too. An error's column counts
// fields, not bytes: in the second line of `a,b` and `c,"open`, the quote is the third byte but
// opens field 2, hence {2, 2}.
std::vector<Case> Cases() {
    return {
        {"Empty", "", {}, std::nullopt},
        {"OnlyAByteOrderMark", "\xEF\xBB\xBF", {}, std::nullopt},
        {"LfWithTrailingNewline", "a,b\nc,d\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}, std::nullopt},
        {"NoTrailingNewline", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}, std::nullopt},
        {"Crlf", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}, std::nullopt},
        {"LoneCr", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}, std::nullopt},
        {"ByteOrderMarkSkippedOnlyAtTheStart",
         "\xEF\xBB\xBFid\n\xEF\xBB\xBFx",
         {{1, {"id"}}, {2, {"\xEF\xBB\xBFx"}}},
         std::nullopt},
        {"EmptyFields", ",,\n,", {{1, {"", "", ""}}, {2, {"", ""}}}, std::nullopt},
        {"BlankLineIsOneEmptyField", "a\n\nb", {{1, {"a"}}, {2, {""}}, {3, {"b"}}}, std::nullopt},
        {"QuotedCommaAndDoubledQuotes", R"("a,b","say ""hi""","")", {{1, {"a,b", "say \"hi\"", ""}}}, std::nullopt},
        {"EmbeddedLineBreaksKeepTheirBytesAndCountLines",
         "\"one\ntwo\",x\r\n\"three\r\nfour\",y\n\"five\rsix\"\nz",
         {{1, {"one\ntwo", "x"}}, {3, {"three\r\nfour", "y"}}, {5, {"five\rsix"}}, {7, {"z"}}},
         std::nullopt},
        {"AccentedTextUntouched", "Canción,¿Qué?,Ñandú", {{1, {"Canción", "¿Qué?", "Ñandú"}}}, std::nullopt},
        {"StrayQuoteInPlainFieldIsLiteral", "ab\"c,d", {{1, {"ab\"c", "d"}}}, std::nullopt},
        {"TextAfterClosingQuoteIsKept", "\"ab\"c,d", {{1, {"abc", "d"}}}, std::nullopt},
        {"SeveralPutTogetherFieldsInOneRecord",
         "\"a\"\"b\",plain,\"c\"\"d\"x,\"\"\"\"\n\"e\"f,g",
         {{1, {"a\"b", "plain", "c\"dx", "\""}}, {2, {"ef", "g"}}},
         std::nullopt},
        {"SpaceBeforeQuoteMakesItPlain", " \"a\",b", {{1, {" \"a\"", "b"}}}, std::nullopt},
        {"UnterminatedQuoteStopsWithItsPlace", "a,b\nc,\"open\nmore", {{1, {"a", "b"}}}, engine::CsvError{2, 2}},
        {"UnterminatedAfterDoubledQuote", "\"x\"\"", {}, engine::CsvError{1, 1}},
        {"NulAndHighBytesPassThrough",
         std::string("a\0b,\xFF\xFE", 6),
         {{1, {std::string("a\0b", 3), "\xFF\xFE"}}},
         std::nullopt},
    };
}

class CsvReaderCases : public testing::TestWithParam<Case> {};

TEST_P(CsvReaderCases, ReadsRecordsWithTheirLines) {
    const Case& c = GetParam();
    CsvReader reader(c.text);
    CsvRecord record;
    std::vector<Expected> read;
    while (reader.Next(record)) read.push_back({record.line, record.fields});
    // Stops the test on a mismatch, as the loop below uses the same index for both vectors.
    ASSERT_EQ(read.size(), c.records.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].line, c.records[i].line) << "record " << i;
        EXPECT_EQ(read[i].fields, c.records[i].fields) << "record " << i;
    }
    // Must hold before the comparison below, which reads through the reader's optional error.
    ASSERT_EQ(reader.Error().has_value(), c.error.has_value());
    if (c.error) {
        EXPECT_EQ(reader.Error()->line, c.error->line);
        EXPECT_EQ(reader.Error()->column, c.error->column);
    }
    EXPECT_FALSE(reader.Next(record)) << "the end stays the end";
}

INSTANTIATE_TEST_SUITE_P(Texts, CsvReaderCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

// The reader looks at the text in blocks of 64 bytes: cells, quotes and line breaks on either side
// of a block's edge, and at the very end of the text, read the same wherever they fall.
TEST(CsvReaderBlocks, CellsReadTheSameWhereverBlockEdgesFall) {
    // The tail is 21 bytes long, so shifts from 0 to 140 carry each of its bytes across the edges
    // at 64 and 128.
    for (std::size_t shift = 0; shift <= 140; ++shift) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        const std::string lead(shift, 'x');
        const std::string tail = ",\"q\"\"\r\nr\",b\r\nc,\"\"\n\"d\"";
        const std::string text = lead + tail;
        CsvReader reader(text);
        CsvRecord record;
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(record.line, 1u);
        EXPECT_EQ(record.fields, (std::vector<std::string>{lead, "q\"\r\nr", "b"}));
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(record.line, 3u);
        EXPECT_EQ(record.fields, (std::vector<std::string>{"c", ""}));
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(record.line, 4u);
        EXPECT_EQ(record.fields, (std::vector<std::string>{"d"}));
        EXPECT_FALSE(reader.Next(record));
        EXPECT_FALSE(reader.Error());
        // Cut anywhere inside the quoted cell, the text has a quote that never closes.
        const std::string cutText = text.substr(0, shift + 5);
        // The five bytes kept of the tail end in two quotes. They read as one doubled quote, not
        // as a closing one, so the cell is still open when the text stops.
        CsvReader cut(cutText);
        while (cut.Next(record)) {
        }
        ASSERT_TRUE(cut.Error());
        // The column stays 2 however long the first cell grows, since it counts fields.
        EXPECT_EQ(cut.Error()->column, 2u);
    }
}

TEST(CsvReaderBlocks, RecordsAheadCountsTheLineBreaksOfLongTexts) {
    // Long enough for the counting to sum its partial counts several times, with a ragged end.
    for (const std::size_t lines : {0u, 1u, 7u, 1500u, 5003u}) {
        for (const char* end : {"\n", "\r\n", "\r"}) {
            std::string text;
            for (std::size_t i = 0; i < lines; ++i) text += "ab" + std::string(end);
            text += "tail";
            // The tail has no line break but is a record as well, hence the extra one; even with 0
            // lines the answer is 1. A "\r\n" pair must count once, or the result would nearly
            // double.
            EXPECT_EQ(CsvReader(text).RecordsAhead(), lines + 1) << lines << " lines";
        }
    }
}

}  // namespace
