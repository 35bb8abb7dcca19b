/*
 * Merges a bundle's additions into a shipped CSV table and writes the outcome as CSV text again.
 * Both inputs go through ReadTable, which parses them with the game's content loader and turns the
 * first problem it logged into the error. The shipped table is read first, since its header is the
 * one the additions have to match. Compose then replaces or appends rows by key, and CsvLine
 * writes header and rows. No state is kept between calls, and a refusal comes back as an empty
 * result with `error` set.
 */
#include "BundleComposer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/data/CsvReader.h"
#include "game/content/ContentCsv.h"

namespace {

constexpr std::string_view kLevelTable = "FilmLevels";
constexpr std::string_view kClosingAction = "Show_End_Game";

using Row = std::vector<std::string>;

// ReadTable gives each row as many cells as the header has, so a column index found in the header
// is valid in the rows.
struct Table {
    Row header;
    std::vector<Row> rows;
};

/// The first warning or error of the content loader in `log`, or empty.
std::string FirstProblem(const engine::LogCapture& log) {
    const auto problems = log.Problems("content");
    return problems.empty() ? std::string() : problems.front().message;
}

/// The table in `text`, read with the game's own loader; with `header`, the text must have that one.
std::optional<Table> ReadTable(std::string_view text, const std::string& source, const Row* header,
                               std::string& error) {
    Table table;
    if (header) {
        table.header = *header;
    } else {
        // With no header to expect, the first record supplies the names, and ContentCsv below
        // reads the same text again from its start against them. A lone empty field is what a
        // blank first line yields, so it counts as no header.
        engine::CsvReader reader(text);
        engine::CsvRecord first;
        if (!reader.Next(first) || (first.fields.size() == 1 && first.fields[0].empty())) {
            error = source + " has no header row";
            return std::nullopt;
        }
        table.header = first.fields;
    }
    // These views point into table.header, which must stay unchanged while the reader uses them.
    const std::vector<std::string_view> names(table.header.begin(), table.header.end());
    // Opened before the reader starts, so that what it logs about the header and the cells can be
    // picked up by FirstProblem.
    const engine::LogCapture problems;
    ContentCsv csv(text, source);
    if (!csv.ReadHeader(names)) {
        error = source + ": its header differs from the shipped table's (" + FirstProblem(problems) + ")";
        return std::nullopt;
    }
    while (csv.NextRow()) {
        Row row;
        row.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) row.push_back(csv.Text(i));
        table.rows.push_back(std::move(row));
    }
    // Problems in cells show up in the log and not in the loop above, so they are checked once
    // after the last row; a single one refuses the whole table.
    if (const std::string first = FirstProblem(problems); !first.empty()) {
        error = first;
        return std::nullopt;
    }
    return table;
}

// The action may stand in any column, but must fill the whole cell.
bool IsClosingRow(const Row& row) { return std::find(row.begin(), row.end(), kClosingAction) != row.end(); }

}  // namespace

std::string BundleComposer::CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& cell = cells[i];
        if (cell.find_first_of(",\"\r\n") == std::string::npos) {
            line += cell;
            continue;
        }
        line += '"';
        for (const char c : cell) {
            // A quote inside a quoted cell is doubled: the cell say "hi" is written as "say
            // ""hi""".
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\n";
}

std::optional<std::string> BundleComposer::Compose(std::string_view table, std::optional<std::string_view> shipped,
                                                   std::string_view additions, std::string& error) {
    const std::string name(table);
    std::optional<Table> result;
    if (shipped) {
        result = ReadTable(*shipped, "shipped " + name + ".csv", nullptr, error);
        if (!result) return std::nullopt;
        if (table == kLevelTable) {
            if (result->rows.empty() || !IsClosingRow(result->rows.back())) {
                error = "shipped " + name + ".csv does not end with its closing row (" + std::string(kClosingAction) + ")";
                return std::nullopt;
            }
            // Dropped so that new levels are not appended behind the end of the game; the bundle
            // brings its own closing row, which lands last.
            result->rows.pop_back();
        }
    }
    const auto added = ReadTable(additions, "bundle " + name + ".csv", result ? &result->header : nullptr, error);
    if (!added) return std::nullopt;
    // With no shipped rows, no key can match and the additions are simply appended in order.
    if (!result) result = Table{added->header, {}};

    const auto keyColumn = static_cast<std::size_t>(
        std::find(result->header.begin(), result->header.end(), "objectimageid") - result->header.begin());
    // A header without objectimageid makes the search stop at its end, giving an index equal to
    // the header's size; column 0 is used then.
    const std::size_t key = keyColumn < result->header.size() ? keyColumn : 0;
    std::map<std::string, std::size_t, std::less<>> shippedRows;  // key -> its row; repeated keys are left out
    std::map<std::string, int, std::less<>> shippedCount;
    for (std::size_t i = 0; i < result->rows.size(); ++i) {
        const std::string& k = result->rows[i][key];
        // A repeated key keeps the index of its first row here, but the count is tested before the
        // index is used, so such a row is not replaced. Repeats that no addition names pass
        // through untouched.
        if (++shippedCount[k] == 1) shippedRows[k] = i;
    }
    std::map<std::string, bool, std::less<>> seen;
    for (const auto& row : added->rows) {
        const std::string& k = row[key];
        const std::string where = "bundle " + name + ".csv: the addition with " + result->header[key] + " \"" + k + "\"";
        if (k.empty()) {
            error = "bundle " + name + ".csv: an addition has an empty " + result->header[key];
            return std::nullopt;
        }
        if (seen[k]) {
            error = where + " appears twice";
            return std::nullopt;
        }
        seen[k] = true;
        const auto count = shippedCount.find(k);
        // It would be unclear which of the shipped rows to replace, so the addition is refused.
        if (count != shippedCount.end() && count->second > 1) {
            error = where + " matches " + std::to_string(count->second) + " shipped rows";
            return std::nullopt;
        }
        if (const auto found = shippedRows.find(k); found != shippedRows.end()) {
            // Replacing in place and appending at the end both leave the stored indices valid.
            result->rows[found->second] = row;
        } else {
            result->rows.push_back(row);
        }
    }
    // Looks at the last row after merging, so a closing row placed earlier among the additions
    // does not count.
    if (table == kLevelTable && (result->rows.empty() || !IsClosingRow(result->rows.back()))) {
        error = "bundle " + name + ".csv must end with a closing row of its own (" + std::string(kClosingAction) + ")";
        return std::nullopt;
    }

    // Written anew from the parsed cells, so needless quotes and "\r\n" line ends in the sources
    // come out as bare cells and "\n".
    std::string text = CsvLine(result->header);
    for (const auto& row : result->rows) text += CsvLine(row);
    return text;
}
