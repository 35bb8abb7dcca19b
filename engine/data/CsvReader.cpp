#include "engine/data/CsvReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

constexpr auto SeparatorBytes = [] {
    std::array<bool, 256> separators{};
    separators[','] = separators['\n'] = separators['\r'] = true;
    return separators;
}();

bool IsSeparator(char c) { return SeparatorBytes[static_cast<unsigned char>(c)]; }

/// How many bytes of `text` are `byte`, eight at a time.
std::size_t CountByte(std::string_view text, char byte) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t High = 0x8080808080808080ULL;
    const std::uint64_t pattern = Ones * static_cast<std::uint8_t>(byte);
    std::size_t count = 0;
    std::size_t i = 0;
    for (; text.size() - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        const std::uint64_t x = word ^ pattern;  // a zero byte where `byte` is
        // The high bit of each byte is set exactly when that byte of x is not zero.
        const std::uint64_t nonZero = (((x & Low7) + Low7) | x) & High;
        // One in the low bit of each matching byte, summed into the top byte by the multiplication.
        count += static_cast<std::size_t>((((~nonZero & High) >> 7) * Ones) >> 56);
    }
    for (; i < text.size(); ++i) count += text[i] == byte ? 1 : 0;
    return count;
}
}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
    if (text_.starts_with(ByteOrderMark)) pos_ = ByteOrderMark.size();
}

bool CsvReader::SkipLineBreak() {
    if (pos_ >= text_.size()) return false;
    if (text_[pos_] == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
        ++pos_;
    } else {
        return false;
    }
    ++line_;
    return true;
}

std::size_t CsvReader::RecordsAhead() const {
    const std::string_view rest = text_.substr(std::min(pos_, text_.size()));
    if (rest.empty()) return 0;
    const std::size_t lineFeeds = CountByte(rest, '\n');
    return (lineFeeds > 0 ? lineFeeds : CountByte(rest, '\r')) + 1;
}

void CsvReader::Append(Piece& piece, std::size_t offset, std::size_t size, CsvRecordView& record) const {
    if (size == 0) return;
    if (!piece.joined) {
        if (piece.size == 0) {
            piece.offset = offset;
            piece.size = size;
            return;
        }
        if (piece.offset + piece.size == offset) {
            piece.size += size;
            return;
        }
        // The field is the last one begun, so its joined bytes always end `joined`.
        const std::size_t joinedAt = record.joined.size();
        record.joined.append(text_.substr(piece.offset, piece.size));
        piece.offset = joinedAt;
        piece.joined = true;
    }
    record.joined.append(text_.substr(offset, size));
    piece.size += size;
}

void CsvReader::EndJoinedField(const Piece& field, CsvRecordView& record) {
    // Its view is made at the end of the record, when `joined` has stopped growing.
    joinedFields_.push_back({record.fields.size(), field});
    record.fields.emplace_back();
}

bool CsvReader::ReadQuoted(Piece& piece, CsvRecordView& record) {
    ++pos_;  // the opening quote
    while (pos_ < text_.size()) {
        // Take the run up to the next quote at once; its line breaks belong to the field but still
        // count as lines of the file.
        const std::size_t quote = std::min(text_.find('"', pos_), text_.size());
        const std::string_view run = text_.substr(pos_, quote - pos_);
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (run[i] == '\n' || (run[i] == '\r' && (i + 1 >= run.size() || run[i + 1] != '\n'))) ++line_;
        }
        Append(piece, pos_, run.size(), record);
        pos_ = quote;
        if (pos_ >= text_.size()) break;
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
            Append(piece, pos_, 1, record);  // the first of the two quotes stands for both
            pos_ += 2;
            continue;
        }
        ++pos_;  // the closing quote
        return true;
    }
    return false;
}

bool CsvReader::Next(CsvRecordView& record) {
    if (error_ || pos_ >= text_.size()) return false;
    record.line = line_;
    record.fields.clear();
    record.joined.clear();
    joinedFields_.clear();
    Piece field;
    const auto endField = [&] {
        if (field.joined) {
            EndJoinedField(field, record);
        } else {
            record.fields.emplace_back(text_.data() + field.offset, field.size);
        }
        field = Piece{};
    };
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == ',') {
            endField();
            ++pos_;
        } else if (c == '\n' || c == '\r') {
            SkipLineBreak();
            break;
        } else if (c == '"' && field.size == 0) {
            const std::size_t openedOn = line_;
            if (!ReadQuoted(field, record)) {
                error_ = CsvError{openedOn, record.fields.size() + 1};
                return false;
            }
        } else {
            // Plain text runs up to the next separator; a stray quote in it is kept as it is.
            std::size_t stop = pos_ + 1;
            while (stop < text_.size() && !IsSeparator(text_[stop])) ++stop;
            if (field.size == 0) {
                field.offset = pos_;
                field.size = stop - pos_;
            } else {
                Append(field, pos_, stop - pos_, record);
            }
            pos_ = stop;
        }
    }
    endField();
    const std::string_view joined = record.joined;
    for (const auto& [index, piece] : joinedFields_) record.fields[index] = joined.substr(piece.offset, piece.size);
    return true;
}

bool CsvReader::Next(CsvRecord& record) {
    if (!Next(copied_)) return false;
    record.line = copied_.line;
    record.fields.assign(copied_.fields.begin(), copied_.fields.end());
    return true;
}

}  // namespace engine
