#include "game/core/ShuffleBag.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "engine/util/Split.h"

namespace {

constexpr std::string_view FORMAT_VERSION = "1";
constexpr char FIELD = ';';
constexpr char ITEM = ',';
/// More rows than any table holds: a saved count above it is damage, not a table.
constexpr std::uint32_t MAX_ROWS = 1u << 20;

template <class Number>
bool ParseNumber(std::string_view text, Number& value, int base = 10) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

template <class Number>
void AppendNumber(std::string& out, Number value, int base = 10) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    out.append(buffer, result.ptr);
}

/// A key that the saved text can hold without confusing its separators.
bool Storable(std::string_view key) {
    return !key.empty() && key.find(FIELD) == std::string_view::npos && key.find(ITEM) == std::string_view::npos;
}

}  // namespace

std::uint32_t ShuffleBag::Stamp(const std::vector<std::string_view>& keys) {
    // FNV-1a over the keys, each closed by a byte no key holds.
    std::uint32_t hash = 2166136261u;
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (std::string_view key : keys) {
        for (char c : key) add(static_cast<unsigned char>(c));
        add(0);
    }
    return hash;
}

ShuffleBag ShuffleBag::Parse(std::string_view saved) {
    const auto fields = engine::Split(saved, FIELD);
    if (fields.size() != 6 || fields[0] != FORMAT_VERSION) return {};
    ShuffleBag bag;
    if (!ParseNumber(fields[1], bag.count_) || !ParseNumber(fields[2], bag.stamp_, 16) ||
        !ParseNumber(fields[3], bag.passDraws_) || bag.count_ > MAX_ROWS)
        return {};
    std::vector<bool> seen(bag.count_, false);
    if (!fields[4].empty()) {
        for (std::string_view item : engine::Split(fields[4], ITEM)) {
            std::uint32_t index = 0;
            // An index out of the table or twice in one pass: the text was not written by Save.
            if (!ParseNumber(item, index) || index >= bag.count_ || seen[index]) return {};
            seen[index] = true;
            bag.remaining_.push_back(index);
        }
    }
    if (!fields[5].empty()) {
        for (std::string_view key : engine::Split(fields[5], ITEM)) {
            if (key.empty()) return {};
            bag.Remember(key);
        }
    }
    return bag;
}

std::string ShuffleBag::Save() const {
    std::string out(FORMAT_VERSION);
    out += FIELD;
    AppendNumber(out, count_);
    out += FIELD;
    AppendNumber(out, stamp_, 16);
    out += FIELD;
    AppendNumber(out, passDraws_);
    out += FIELD;
    for (std::size_t i = 0; i < remaining_.size(); ++i) {
        if (i) out += ITEM;
        AppendNumber(out, remaining_[i]);
    }
    out += FIELD;
    bool first = true;
    for (const std::string& key : recent_) {
        if (!Storable(key)) continue;
        if (!first) out += ITEM;
        out += key;
        first = false;
    }
    return out;
}

std::optional<std::size_t> ShuffleBag::Draw(const std::vector<std::string_view>& keys, engine::Random& random,
                                             const std::function<bool(std::size_t)>& accept) {
    const auto stamp = Stamp(keys);
    if (keys.size() != count_ || stamp != stamp_) {
        // Another table: its rows are another set, so the pass starts again over them.
        count_ = static_cast<std::uint32_t>(keys.size());
        stamp_ = stamp;
        remaining_.clear();
        passDraws_ = 0;
    }
    bool refilled = false;
    while (true) {
        if (remaining_.empty()) {
            // A fresh pass that gave nothing means no row qualifies at all.
            if (refilled || keys.empty()) return std::nullopt;
            Refill(keys.size(), random);
            refilled = true;
        }
        const std::uint32_t index = remaining_.front();
        const std::string_view key = keys[index];
        if (IsHeldBack(key) && std::any_of(remaining_.begin() + 1, remaining_.end(),
                                           [&](std::uint32_t other) { return !IsHeldBack(keys[other]); })) {
            // Just played at the end of the last pass: it waits until the end of this one.
            std::rotate(remaining_.begin(), remaining_.begin() + 1, remaining_.end());
            continue;
        }
        remaining_.erase(remaining_.begin());
        if (!accept(index)) continue;
        Remember(key);
        if (passDraws_ < RECENT_KEPT) ++passDraws_;
        return index;
    }
}

void ShuffleBag::Refill(std::size_t count, engine::Random& random) {
    passDraws_ = 0;
    remaining_.resize(count);
    std::iota(remaining_.begin(), remaining_.end(), 0u);
    for (std::size_t i = count; i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i)));
        std::swap(remaining_[i - 1], remaining_[j]);
    }
}

bool ShuffleBag::IsHeldBack(std::string_view key) const {
    if (passDraws_ >= RECENT_KEPT) return false;
    // The last rows of the previous pass: those before the ones this pass has drawn.
    const std::size_t drawnThisPass = std::min<std::size_t>(passDraws_, recent_.size());
    const auto end = recent_.end() - static_cast<std::ptrdiff_t>(drawnThisPass);
    const std::size_t held = std::min<std::size_t>(RECENT_KEPT, static_cast<std::size_t>(end - recent_.begin()));
    return std::find(end - static_cast<std::ptrdiff_t>(held), end, key) != end;
}

void ShuffleBag::Remember(std::string_view key) {
    recent_.emplace_back(key);
    if (recent_.size() > 2 * RECENT_KEPT) recent_.erase(recent_.begin());
}
