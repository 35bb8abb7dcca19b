#include "engine/data/CsvReader.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsSeparator(char c) { return c == ',' || c == '\n' || c == '\r'; }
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

bool CsvReader::ReadQuoted(std::string& out) {
    ++pos_;  // the opening quote
    while (pos_ < text_.size()) {
        // Copy the run up to the next quote at once; its line breaks belong to the field but still
        // count as lines of the file.
        const std::size_t quote = std::min(text_.find('"', pos_), text_.size());
        const std::string_view run = text_.substr(pos_, quote - pos_);
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (run[i] == '\n' || (run[i] == '\r' && (i + 1 >= run.size() || run[i + 1] != '\n'))) ++line_;
        }
        out.append(run);
        pos_ = quote;
        if (pos_ >= text_.size()) break;
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
            out += '"';
            pos_ += 2;
            continue;
        }
        ++pos_;  // the closing quote
        return true;
    }
    return false;
}

bool CsvReader::Next(CsvRecord& record) {
    if (error_ || pos_ >= text_.size()) return false;
    record.line = line_;
    record.fields.clear();
    record.fields.emplace_back();
    while (true) {
        if (pos_ >= text_.size()) return true;
        const char c = text_[pos_];
        if (c == ',') {
            record.fields.emplace_back();
            ++pos_;
        } else if (SkipLineBreak()) {
            return true;
        } else if (c == '"' && record.fields.back().empty()) {
            const std::size_t openedOn = line_;
            if (!ReadQuoted(record.fields.back())) {
                error_ = CsvError{openedOn, record.fields.size()};
                return false;
            }
        } else {
            // Plain text runs up to the next separator; a stray quote in it is kept as it is.
            std::size_t stop = pos_ + 1;
            while (stop < text_.size() && !IsSeparator(text_[stop])) ++stop;
            record.fields.back().append(text_.substr(pos_, stop - pos_));
            pos_ = stop;
        }
    }
}

}  // namespace engine
