#pragma once

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/ContentCsv.h"
#include "game/content/ContentField.h"
#include "game/content/ContentText.h"

/// One column of a content table: the header name and the row field it fills. Text columns may
/// list the only values they accept.
template <class Row>
struct ContentColumn {
    std::string_view name;
    std::variant<ContentText Row::*, int Row::*, float Row::*> field;
    std::span<const std::string_view> allowed = {};
};

/// Defines `ColumnList`, the columns of `RowType` in the order of its field list `FIELDS` (see
/// `VF_CONTENT_FIELD`), each named as its field, and checks that the row has no field outside the
/// list. For the source file of a table holder, at namespace scope.
#define VF_CONTENT_COLUMNS(RowType, FIELDS)                                      \
    using ContentColumnsRow = RowType;                                           \
    constexpr ContentColumn<RowType> ColumnList[] = {FIELDS(VF_CONTENT_COLUMN)}; \
    static_assert(ContentFieldCount<RowType>() == std::size(ColumnList),         \
                  "every field of " #RowType " must be in its field list, so that it is a column")

/// One entry of `VF_CONTENT_COLUMNS`.
#define VF_CONTENT_COLUMN(Type, field, Property, ...) \
    ContentColumn<ContentColumnsRow>{#field, &ContentColumnsRow::field __VA_OPT__(, ) __VA_ARGS__},

/// What the five table holders share: the authoring names and the rows in spreadsheet order,
/// and loading from CSV. A table is a CSV file `tables/<TableName>.csv` under the assets folder
/// (or the same text from a content bundle) whose header row names `Holder::Columns()` in order.
/// Every problem in the text is one log line (see `ContentCsv`); loading never fails, it gives the
/// rows it could read.
template <class Holder, class Row>
class ContentTable {
public:
    using RowType = Row;

    std::string SheetName;      ///< source spreadsheet (authoring only)
    std::string WorksheetName;  ///< worksheet (authoring only)
    std::vector<Row> dataArray;

    /// The table in CSV `text`; `source` names it in log lines (a file or a bundle asset). The
    /// table keeps a copy of the text, which its rows' texts point into.
    static Holder FromCsv(std::string_view text, std::string_view source) {
        Holder table;
        Read(std::make_shared<const std::string>(text), source, table);
        return table;
    }

    /// The table in CSV `text` only when all of it could be read: none when the header differs or
    /// a quoted cell never closes and the rows after it are lost (both logged). Cells of the wrong
    /// type are taken as absent, as by FromCsv. For replacement tables, which must not stand in
    /// for a good table with a part of one.
    static std::optional<Holder> FromCompleteCsv(std::string_view text, std::string_view source) {
        Holder table;
        if (!Read(std::make_shared<const std::string>(text), source, table)) return std::nullopt;
        return table;
    }

    /// The table in `file`; a file that cannot be read is an empty table and one error line.
    static Holder Load(const std::filesystem::path& file) {
        auto text = ContentCsv::ReadFile(file);
        if (!text) {
            engine::Log::Error("Content table not found: " + file.string() + "; it is empty", "content");
            return Holder{};
        }
        Holder table;
        Read(std::make_shared<const std::string>(std::move(*text)), file.string(), table);
        return table;
    }

    /// `<assetsDir>/tables/<TableName>.csv`.
    static Holder LoadFromAssets(const std::filesystem::path& assetsDir) {
        return Load(assetsDir / "tables" / (std::string(Holder::TableName) + ".csv"));
    }

protected:
    /// The last row whose text `field` is not empty and equals `value` (a later row overrides an
    /// earlier one with the same ID); none when no row has it.
    const Row* FindLast(ContentText Row::*field, std::string_view value) const {
        for (auto row = dataArray.rbegin(); row != dataArray.rend(); ++row) {
            const ContentText& cell = (*row).*field;
            if (!cell.empty() && cell == value) return &*row;
        }
        return nullptr;
    }

private:
    /// The `en` and `es` text columns, when the row has both.
    struct LanguageColumns {
        std::size_t english = 0;
        std::size_t spanish = 0;
    };
    static std::optional<LanguageColumns> FindLanguageColumns(std::span<const ContentColumn<Row>> columns) {
        const auto textColumn = [&](std::string_view name) -> std::optional<std::size_t> {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (columns[i].name == name && std::holds_alternative<ContentText Row::*>(columns[i].field)) return i;
            }
            return std::nullopt;
        };
        const auto english = textColumn("en");
        const auto spanish = textColumn("es");
        if (!english || !spanish) return std::nullopt;
        return LanguageColumns{*english, *spanish};
    }

    /// A text of a language that is absent from the row (a short row, a refused cell) reads as
    /// the English one (an absent English text as the Spanish one), so the player never meets a
    /// blank where a text belongs. An empty cell stays empty.
    static void FillAbsentTexts(const ContentCsv& csv, std::span<const ContentColumn<Row>> columns,
                                const LanguageColumns& languages, Row& row) {
        ContentText& en = row.*std::get<ContentText Row::*>(columns[languages.english].field);
        ContentText& es = row.*std::get<ContentText Row::*>(columns[languages.spanish].field);
        if (csv.Absent(languages.spanish)) {
            es = en;
        } else if (csv.Absent(languages.english)) {
            en = es;  // and the Spanish one stands in for an absent English text
        }
    }

    /// The cells of the current row of `csv`, in column order, for `Row::ReadFrom`.
    class Cells {
    public:
        /// Where the text the table keeps lies.
        struct Kept {
            std::uintptr_t from = 0;
            std::uintptr_t to = 0;
        };
        Cells(ContentCsv& csv, Kept kept) : csv_(csv), kept_(kept) {}

        /// The next cell as a value of `Value` (text, whole number or number).
        template <class Value>
        [[gnu::always_inline]] Value Next(std::span<const std::string_view> allowed = {}) {
            const std::size_t column = column_++;
            if constexpr (std::is_same_v<Value, int>) {
                return csv_.Int(column);
            } else if constexpr (std::is_same_v<Value, float>) {
                return csv_.Float(column);
            } else {
                static_assert(std::is_same_v<Value, ContentText>);
                // A cell the reader had to put together (a doubled quote) lies outside the kept
                // text and is copied; every other cell is a run of the kept text.
                const std::string_view cell = csv_.TextView(column, allowed);
                const auto at = reinterpret_cast<std::uintptr_t>(cell.data());
                return at >= kept_.from && at + cell.size() <= kept_.to ? ContentText::Borrowed(cell)
                                                                        : ContentText(cell);
            }
        }

    private:
        ContentCsv& csv_;
        Kept kept_;
        std::size_t column_ = 0;
    };

    /// Fills `table` with the rows it can read from `text`; false when the header differs or rows
    /// were lost. The rows' texts point into `text` (or into its UTF-8 form), which the table keeps.
    static bool Read(std::shared_ptr<const std::string> text, std::string_view source, Holder& table) {
        const auto columns = Holder::Columns();
        std::vector<std::string_view> names;
        for (const auto& column : columns) names.push_back(column.name);
        const auto languages = FindLanguageColumns(columns);
        ContentCsv csv(*text, source);
        if (!csv.ReadHeader(names)) return false;
        table.text_ = csv.Decoded() ? csv.Decoded() : std::move(text);
        const typename Cells::Kept kept{reinterpret_cast<std::uintptr_t>(table.text_->data()),
                               reinterpret_cast<std::uintptr_t>(table.text_->data()) + table.text_->size()};
        table.dataArray.reserve(csv.RowsAhead());
        while (csv.NextRow()) {
            Cells cells{csv, kept};
            Row& row = table.dataArray.emplace_back(Row::ReadFrom(cells));
            if (languages) FillAbsentTexts(csv, columns, *languages, row);
        }
        return !csv.RowsDropped();
    }

    /// The text the rows were read from, which their texts point into (shared by copies of the
    /// table; a copied row owns its texts).
    std::shared_ptr<const std::string> text_;
};
