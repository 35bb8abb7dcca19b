#include "engine/data/CsvReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

constexpr std::size_t BlockBytes = 64;  // as CsvReader::BlockBytes

/// Marks the commas, quotes and line breaks of the 64 bytes at `bytes`, one bit per byte.
void MarkBlock(const char* bytes, std::uint64_t& separators, std::uint64_t& quotesAndBreaks) {
    separators = 0;
    quotesAndBreaks = 0;
#if defined(__SSE2__)
    for (std::size_t part = 0; part < BlockBytes / 16; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + part * 16));
        const __m128i breaks =
            _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
        const auto bits = [&](__m128i found) {
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(found))) << (part * 16);
        };
        separators |= bits(_mm_or_si128(breaks, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(','))));
        quotesAndBreaks |= bits(_mm_or_si128(breaks, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'))));
    }
#else
    for (std::size_t i = 0; i < BlockBytes; ++i) {
        const char c = bytes[i];
        const bool lineBreak = c == '\n' || c == '\r';
        if (lineBreak || c == ',') separators |= std::uint64_t{1} << i;
        if (lineBreak || c == '"') quotesAndBreaks |= std::uint64_t{1} << i;
    }
#endif
}

/// How many bytes of `text` are `byte`, sixteen at a time where the machine can.
std::size_t CountByte(std::string_view text, char byte) {
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    while (text.size() - i >= 16) {
        // Each byte lane counts up to 255 matches before the lanes are summed.
        __m128i lanes = _mm_setzero_si128();
        for (int step = 0; step < 255 && text.size() - i >= 16; ++step, i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, wanted));  // a match is -1
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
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

std::size_t CsvReader::NextMarked(std::size_t from, std::uint64_t Block::*mask) {
    while (from < text_.size()) {
        const std::size_t start = from - from % BlockBytes;
        if (block_.start != start) {
            Block marked;
            marked.start = start;
            if (text_.size() - start >= BlockBytes) {
                MarkBlock(text_.data() + start, marked.separators, marked.quotesAndBreaks);
            } else {
                std::array<char, BlockBytes> last{};  // the text's last bytes, padded with zeros
                std::memcpy(last.data(), text_.data() + start, text_.size() - start);
                MarkBlock(last.data(), marked.separators, marked.quotesAndBreaks);
            }
            block_ = marked;
        }
        const std::uint64_t ahead = block_.*mask >> (from - start);
        if (ahead != 0) return from + static_cast<std::size_t>(std::countr_zero(ahead));
        from = start + BlockBytes;
    }
    return text_.size();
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
    std::size_t run = pos_;  // where the run of the field's text that has not been added begins
    while (pos_ < text_.size()) {
        // Line breaks belong to the field but still count as lines of the file.
        pos_ = NextQuoteOrBreak(pos_);
        if (pos_ >= text_.size()) break;
        const char c = text_[pos_];
        if (c != '"') {
            if (c == '\n' || pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n') ++line_;
            ++pos_;
            continue;
        }
        Append(piece, run, pos_ - run, record);
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
            Append(piece, pos_, 1, record);  // the first of the two quotes stands for both
            pos_ += 2;
            run = pos_;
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
            const std::size_t stop = NextSeparator(pos_ + 1);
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
