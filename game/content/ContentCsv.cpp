#include "game/content/ContentCsv.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/data/Utf8.h"

namespace {

constexpr std::string_view Category = "content";

/// Longer cell values are cut in reports: the line names the cell, and a whole long cell would
/// only bury it.
constexpr std::size_t MaxQuotedBytes = 200;

/// `value` in quotes, so that an empty or space-only value is visible in the log line. Line breaks
/// and other control bytes are escaped to keep the report on one line, and so is every byte of a
/// value that is not UTF-8, so the log itself stays readable text. A long value is cut.
std::string Quoted(std::string_view value) {
    const bool utf8 = engine::IsValidUtf8(value);
    std::size_t shown = std::min(value.size(), MaxQuotedBytes);
    while (utf8 && shown < value.size() && shown > 0 && (static_cast<unsigned char>(value[shown]) & 0xC0) == 0x80)
        --shown;
    std::string quoted(1, '"');
    for (const char c : value.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            constexpr char Hex[] = "0123456789ABCDEF";
            quoted += "\\x";
            quoted += Hex[byte >> 4];
            quoted += Hex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    if (shown < value.size()) quoted += "... (" + std::to_string(value.size()) + " bytes)";
    return quoted;
}

/// `value` as a float when it is a plain decimal ("-12.75": a sign, digits, a point and digits, no
/// more than seven digits in all), which is most numbers in a table; false for any other form,
/// which `std::from_chars` reads. The digits as a whole number and the power of ten are both exact
/// floats, so their quotient is rounded once, to the same float `std::from_chars` gives.
bool ParsePlainDecimal(std::string_view value, float& out) {
#if FLT_EVAL_METHOD == 0
    constexpr std::size_t MostDigits = 7;  // any seven digits are below 2^24, exact in a float
    constexpr float PowersOfTen[] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F, 1e6F, 1e7F};
    const bool negative = value.starts_with('-');
    if (negative) value.remove_prefix(1);
    std::uint32_t digits = 0;
    std::size_t count = 0;
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c >= '0' && c <= '9') {
            if (++count > MostDigits) return false;
            digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
        } else if (c == '.' && point == std::string_view::npos && i > 0 && i + 1 < value.size()) {
            point = i;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    const std::size_t decimals = point == std::string_view::npos ? 0 : value.size() - point - 1;
    const float magnitude = static_cast<float>(digits) / PowersOfTen[decimals];
    out = negative ? -magnitude : magnitude;
    return true;
#else
    (void)value;
    (void)out;
    return false;
#endif
}

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    // Spreadsheets pad numbers with spaces now and then; the value itself must still be exact.
    std::string_view value = text;
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if constexpr (std::is_same_v<Number, float>) {
        if (ParsePlainDecimal(value, out)) return true;
    }
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, out);
    return error == std::errc{} && stop == end && !value.empty();
}

}  // namespace

namespace {

/// `text` (not UTF-8 as a whole) in UTF-8 when it was saved in another encoding (read as
/// Windows-1252, one warning); empty otherwise. A UTF-8 text with a few bad bytes is UTF-8 still
/// (its bad cells are reported one by one): a text counts as another encoding when its bytes that
/// are not UTF-8 outnumber its well-formed accented letters.
std::shared_ptr<const std::string> DecodedIfNotUtf8(std::string_view text, std::string_view source) {
    const engine::Utf8Scan scan = engine::ScanUtf8(text);
    if (scan.invalidBytes <= scan.multiByte) return {};
    engine::Log::Warning(std::string(source) + " is not UTF-8 text; it is read as Windows-1252", Category);
    return std::make_shared<const std::string>(engine::Windows1252ToUtf8(text));
}

}  // namespace

ContentCsv::ContentCsv(std::string_view text, std::string_view source)
    : source_(source),
      allUtf8_(engine::IsValidUtf8(text)),
      decoded_(allUtf8_ ? nullptr : DecodedIfNotUtf8(text, source)),
      reader_(decoded_ ? std::string_view(*decoded_) : text) {
    // A decoded text is UTF-8 throughout. In a valid text every cell is valid too: cells are cut at
    // commas, quotes and line breaks, which never fall inside a character.
    if (decoded_) allUtf8_ = true;
}

std::string ContentCsv::Where(std::size_t column) const {
    return source_ + " line " + std::to_string(record_.line) + ", column " + std::to_string(column + 1);
}

void ContentCsv::Report(std::size_t column, std::string_view problem) const {
    engine::Log::Warning(Where(column) + " (" + std::string(names_[column]) + "): " + std::string(problem), Category);
}

bool ContentCsv::ReadHeader(std::span<const std::string_view> names) {
    names_ = names;
    if (!reader_.Next(record_)) record_ = engine::CsvRecordView{1, {}, {}};
    const auto& found = record_.fields;
    for (std::size_t i = 0; i < std::max(names.size(), found.size()); ++i) {
        if (i < names.size() && i < found.size() && found[i] == names[i]) continue;
        std::string problem;
        if (i >= found.size()) {
            problem = "header is missing " + Quoted(names[i]);
        } else if (i >= names.size()) {
            problem = "header has the extra column " + Quoted(found[i]);
        } else {
            problem = "header is " + Quoted(found[i]) + " where " + Quoted(names[i]) + " is expected";
        }
        engine::Log::Error(Where(i) + ": " + problem + "; the table is left empty", Category);
        return false;
    }
    return true;
}

std::size_t ContentCsv::RowsAhead() const {
    // Text of blank lines must not reserve room for millions of rows it will never fill.
    constexpr std::size_t MostReserved = 1 << 16;
    return std::min(reader_.RecordsAhead(), MostReserved);
}

bool ContentCsv::NextRow() {
    do {
        if (!reader_.Next(record_)) {
            if (const auto& error = reader_.Error()) {
                record_.line = error->line;
                engine::Log::Error(
                    Where(error->column - 1) + ": a quoted cell is never closed; the rows from here on are dropped",
                    Category);
            }
            return false;
        }
    } while (record_.fields.size() == 1 && record_.fields[0].empty() && names_.size() > 1);

    refused_.clear();
    const std::size_t expected = names_.size();
    const auto& fields = record_.fields;
    if (fields.size() < expected) {
        engine::Log::Warning(Where(fields.size()) + ": the row ends after " + std::to_string(fields.size()) + " of " +
                                 std::to_string(expected) + " cells; the rest are taken as absent",
                             Category);
    }
    for (std::size_t i = expected; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        engine::Log::Warning(Where(i) + ": " + Quoted(fields[i]) + " is past the last column; ignored", Category);
        break;
    }
    return true;
}

std::string_view ContentCsv::Cell(std::size_t column) const {
    return column < record_.fields.size() ? record_.fields[column] : std::string_view();
}

std::string ContentCsv::Text(std::size_t column, std::span<const std::string_view> allowed) {
    return std::string(TextView(column, allowed));
}

std::string_view ContentCsv::CheckedText(std::size_t column, std::span<const std::string_view> allowed) {
    const std::string_view value = record_.fields[column];
    if (!allUtf8_ && !engine::IsValidUtf8(value)) {
        Report(column, Quoted(value) + " is not UTF-8 text; taken as absent");
        refused_.push_back(column);
        return {};
    }
    if (value.empty() || allowed.empty() || std::find(allowed.begin(), allowed.end(), value) != allowed.end())
        return value;
    std::string list;
    for (const auto name : allowed) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    Report(column, Quoted(value) + " is not one of " + list + "; taken as absent");
    refused_.push_back(column);
    return {};
}

bool ContentCsv::Absent(std::size_t column) const {
    return column >= record_.fields.size() || std::find(refused_.begin(), refused_.end(), column) != refused_.end();
}

int ContentCsv::Int(std::size_t column) {
    const std::string_view value = Cell(column);
    int result = 0;
    if (value.empty() || ParseNumber(value, result)) return result;
    Report(column, Quoted(value) + " is not a whole number; taken as 0");
    return 0;
}

float ContentCsv::Float(std::size_t column) {
    const std::string_view value = Cell(column);
    float result = 0;
    if (value.empty() || (ParseNumber(value, result) && std::isfinite(result))) return result;
    Report(column, Quoted(value) + " is not a number; taken as 0");
    return 0;
}

std::optional<std::string> ContentCsv::ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One read of the size the file has; a file that grows meanwhile is read to its new end.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::string bytes(error ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in && in.peek() != std::ifstream::traits_type::eof()) {
        std::ostringstream rest;
        rest << in.rdbuf();
        bytes += std::move(rest).str();
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}
