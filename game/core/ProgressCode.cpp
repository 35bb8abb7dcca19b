/*
 * Turns saved progress into a short code that can be typed in, and back. `Collect` reads the known
 * preferences; `Encode` packs each as a tag byte and a variable-length number, spells the bytes in
 * a 32-symbol alphabet, and puts a version symbol in front and a checksum behind. `Decode` checks
 * and undoes this, returning no values at the first problem, and `Apply` writes a list of values
 * to the preferences. Both directions depend on the order of `FixedKeys` and on the tag layout, so
 * these must stay in step.
 */
#include "game/core/ProgressCode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

/// Thirty-two letters and digits without I, L, O and U.
constexpr std::string_view ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Four symbols of four bits each hold the 16-bit checksum.
constexpr std::size_t CHECK_SYMBOLS = 4;
constexpr std::size_t GROUP = 4;

// What each entry of the payload names: a fixed key, an item's quantity or its choice.
enum Kind : std::uint8_t { FixedKey = 0, ItemQuantity = 1, ItemSelected = 2 };

const std::string ITEM_PREFIX = "Packageable ";
const std::string SELECT_SUFFIX = "Select";

std::string ItemKey(int id) { return ITEM_PREFIX + std::to_string(id); }

// A symbol's value is its position in the alphabet, so 'A' is 10 and 'Z' is 31. Lower case gives
// -1; `Decode` converts to upper case first.
int SymbolValue(char c) {
    const auto at = ALPHABET.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

/// CRC-16 (polynomial 0x1021): any one character changed, or two neighbours swapped, changes it.
std::uint16_t Checksum(std::string_view symbols) {
    std::uint16_t crc = 0xFFFF;
    for (char c : symbols) {
        crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

/// The four symbols of a checksum, four bits each.
std::string CheckSymbols(std::uint16_t crc) {
    std::string out;
    // Highest four bits first, so 0x1A2B is written "1A2B"; only the first sixteen symbols of the
    // alphabet occur here.
    for (int shift = 12; shift >= 0; shift -= 4) out += ALPHABET[(crc >> shift) & 0xF];
    return out;
}

void PutVarint(std::vector<std::uint8_t>& out, int value) {
    // Zigzag, so small negative values stay short.
    auto bits = (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
    // Seven bits go out at a time, lowest first, with the top bit set while more follow. For
    // example, 150 becomes 300 after zigzag and is written as 0xAC, 0x02, while -1 becomes 1 and
    // takes one byte.
    while (bits >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(bits | 0x80));
        bits >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(bits));
}

// Reads one number starting at `at` and leaves `at` just past it. Gives none when the bytes end in
// the middle of a number or it needs more than 32 bits.
std::optional<int> TakeVarint(const std::vector<std::uint8_t>& in, std::size_t& at) {
    std::uint32_t bits = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= in.size()) return std::nullopt;
        const std::uint8_t byte = in[at++];
        if (shift == 28 && (byte & 0xF0)) return std::nullopt;  // more than 32 bits
        bits |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        // Undoes the zigzag: the lowest bit is the sign, so 300 gives 150 and 1 gives -1.
        if (!(byte & 0x80)) return static_cast<int>((bits >> 1) ^ (~(bits & 1) + 1));
    }
    return std::nullopt;
}

std::string ToSymbols(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5) {
            // Takes the oldest five unread bits. Bits already written stay in `buffer`, but the
            // mask hides them and later shifts push them out.
            out += ALPHABET[(buffer >> (bits - 5)) & 0x1F];
            bits -= 5;
        }
    }
    // The remaining one to four bits are padded with zeros on the right. A single byte 0xFF
    // therefore becomes "ZW": 31, then the last three bits as 28.
    if (bits > 0) out += ALPHABET[(buffer << (5 - bits)) & 0x1F];
    return out;
}

// Expects only characters of the alphabet, which `Decode` has made sure of; the -1 of an unknown
// one would otherwise corrupt the buffer.
std::optional<std::vector<std::uint8_t>> FromSymbols(std::string_view symbols) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : symbols) {
        // Sixteen bits are enough: at most seven are left over from before, and five are added.
        buffer = ((buffer << 5) | static_cast<std::uint32_t>(SymbolValue(c))) & 0xFFFF;
        bits += 5;
        if (bits >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits - 8)));
            bits -= 8;
        }
    }
    // The padding of the last symbol is zero in every code the game writes.
    if (bits >= 5 || (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return bytes;
}

}  // namespace

std::string_view ProgressCode::ProblemKey(Problem problem) {
    switch (problem) {
        case Problem::Empty:
            return "MOVE_CODE_EMPTY";
        case Problem::TooLong:
            return "MOVE_CODE_TOO_LONG";
        case Problem::NotACode:
            return "MOVE_CODE_NOT_A_CODE";
        case Problem::Mistyped:
            return "MOVE_CODE_MISTYPED";
        case Problem::Newer:
            return "MOVE_CODE_NEWER";
        case Problem::Damaged:
            break;
    }
    return "MOVE_CODE_DAMAGED";
}

// A key's position in this list is what a code stores, so reordering or removing keys would make
// existing codes restore the wrong values. The tag leaves six bits for the position, which limits
// the list to 64 keys.
const std::vector<std::string>& ProgressCode::FixedKeys() {
    // Levels, the daily reward's streak and the achievements' counters.
    static const std::vector<std::string> keys{
        "AL", "BSE", "PKDR1", "DRAA", "FVIndex", "achievement_perfection", "achievement_honest_truth",
        "achievement_faster_than_light", "achievement_the_end", "achievement_spin_that_wheel",
        "achievement_continue_5", "achievement_popular", "achievement_cinema_3d", "achievement_walk_of_fame",
    };
    return keys;
}

std::vector<ProgressCode::Value> ProgressCode::Collect(const engine::PreferenceStore& prefs) {
    std::vector<Value> values;
    for (const std::string& key : FixedKeys())
        if (prefs.HasKey(key)) values.push_back({key, false, prefs.GetInt(key)});
    for (int id = 0; id <= MAX_ITEM_ID; ++id) {
        const std::string key = ItemKey(id);
        if (prefs.HasKey(key)) {
            const float quantity = prefs.GetFloat(key, 0.0f);
            // Infinity and NaN have no integer to round to, so such a quantity is left out. The
            // clamp below keeps the rounded value within a 32-bit `int`.
            if (std::isfinite(quantity)) {
                const float clamped = std::clamp(quantity, -1e9f, 1e9f);
                values.push_back({key, true, static_cast<int>(std::lround(clamped))});
            }
        }
        // The choice is stored under its own key and is collected even when the item has no
        // quantity.
        if (prefs.HasKey(key + SELECT_SUFFIX)) values.push_back({key + SELECT_SUFFIX, false, prefs.GetInt(key + SELECT_SUFFIX)});
    }
    return values;
}

std::string ProgressCode::Encode(const std::vector<Value>& values) {
    std::vector<std::uint8_t> payload;
    const auto& fixed = FixedKeys();
    for (const Value& value : values) {
        std::uint8_t tag = 0;
        if (const auto at = std::find(fixed.begin(), fixed.end(), value.key); at != fixed.end()) {
            tag = static_cast<std::uint8_t>((FixedKey << 6) | (at - fixed.begin()));
        } else if (value.key.starts_with(ITEM_PREFIX)) {
            std::string_view rest = std::string_view(value.key).substr(ITEM_PREFIX.size());
            const bool selected = rest.ends_with(SELECT_SUFFIX);
            if (selected) rest.remove_suffix(SELECT_SUFFIX.size());
            int id = 0;
            // A character that is not a digit, or a number already too large, pins `id` above
            // `MAX_ITEM_ID`, where it stays; this also keeps a long run of digits from
            // overflowing.
            for (char c : rest) id = c >= '0' && c <= '9' && id <= MAX_ITEM_ID ? id * 10 + (c - '0') : MAX_ITEM_ID + 1;
            if (rest.empty() || id > MAX_ITEM_ID) continue;
            // The top two bits hold the kind and the lower six the ID: for item 5 the quantity's
            // tag is 0x45 and the choice's is 0x85. An ID above 63 would spill into the kind.
            tag = static_cast<std::uint8_t>(((selected ? ItemSelected : ItemQuantity) << 6) | id);
        } else {
            continue;  // not a value a code carries
        }
        payload.push_back(tag);
        // With "AL" at 12, the tag 0x00 and the number's byte 0x18 are later spelled "00C0".
        PutVarint(payload, value.value);
    }
    std::string symbols(1, ALPHABET[FORMAT_VERSION]);
    symbols += ToSymbols(payload);
    // The checksum covers the version symbol and the payload, but not the dashes, which are added
    // afterwards and skipped by `Decode`.
    symbols += CheckSymbols(Checksum(symbols));
    std::string grouped;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i && i % GROUP == 0) grouped += '-';
        grouped += symbols[i];
    }
    return grouped;
}

ProgressCode::Read ProgressCode::Decode(std::string_view code) {
    std::string symbols;
    for (char c : code) {
        if (c == '-' || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Tested before adding, so a very long text is given up early. `symbols` can still end one
        // over the limit, which the check after the loop catches.
        if (symbols.size() > MAX_SYMBOLS) return {{}, Problem::TooLong};
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // The letters left out read as the digits they look like.
        if (c == 'I' || c == 'L') c = '1';
        if (c == 'O') c = '0';
        if (SymbolValue(c) < 0) return {{}, Problem::NotACode};
        symbols += c;
    }
    if (symbols.empty()) return {{}, Problem::Empty};
    if (symbols.size() > MAX_SYMBOLS) return {{}, Problem::TooLong};
    if (symbols.size() < 1 + CHECK_SYMBOLS) return {{}, Problem::Mistyped};
    const std::string_view body = std::string_view(symbols).substr(0, symbols.size() - CHECK_SYMBOLS);
    // Checked before the version is read, so a typing error in the first symbol is reported as
    // mistyped and not as a newer code.
    if (CheckSymbols(Checksum(body)) != std::string_view(symbols).substr(body.size())) return {{}, Problem::Mistyped};
    const int version = SymbolValue(body.front());
    if (version > FORMAT_VERSION) return {{}, Problem::Newer};
    if (version < 1) return {{}, Problem::Damaged};

    const auto payload = FromSymbols(body.substr(1));
    if (!payload) return {{}, Problem::Damaged};
    Read read;
    std::set<std::string> seen;
    const auto& fixed = FixedKeys();
    for (std::size_t at = 0; at < payload->size();) {
        const std::uint8_t tag = (*payload)[at++];
        const int index = tag & 0x3F;
        Value value;
        switch (tag >> 6) {
            case FixedKey:
                if (static_cast<std::size_t>(index) >= fixed.size()) return {{}, Problem::Damaged};
                value.key = fixed[static_cast<std::size_t>(index)];
                break;
            case ItemQuantity:
                value.key = ItemKey(index);
                value.isFloat = true;
                break;
            case ItemSelected:
                value.key = ItemKey(index) + SELECT_SUFFIX;
                break;
            default:
                return {{}, Problem::Damaged};
        }
        const auto number = TakeVarint(*payload, at);
        // A key that appears twice makes the whole code damaged, since neither value could be
        // preferred.
        if (!number || !seen.insert(value.key).second) return {{}, Problem::Damaged};
        value.value = *number;
        read.values.push_back(std::move(value));
    }
    return read;
}

// Keys that are not in `values` keep what the store already has. Item quantities go back as floats
// because `Collect` reads them with `GetFloat`.
void ProgressCode::Apply(const std::vector<Value>& values, engine::PreferenceStore& prefs) {
    for (const Value& value : values) {
        if (value.isFloat) {
            prefs.SetFloat(value.key, static_cast<float>(value.value));
        } else {
            prefs.SetInt(value.key, value.value);
        }
    }
}

int ProgressCode::LevelOf(const std::vector<Value>& values) {
    const auto level = std::find_if(values.begin(), values.end(), [](const Value& v) { return v.key == "AL"; });
    // A list without "AL" and a negative level both give 0.
    return level == values.end() ? 0 : std::max(0, level->value);
}
