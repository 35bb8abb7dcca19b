/*
 * Reads a list of picture IDs, each followed by its code points in hexadecimal, joined by dashes.
 * `Load` takes in the whole file and hands the text to `Parse`, which goes through it line by
 * line. A bad line is noted as a problem with its source and line number and then skipped, so the
 * entries hold only lines that passed every check, each ID once.
 */
#include "EmojiManifest.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

/// IDs become file names in a folder the game reads by ID, so only plain characters are allowed.
bool IsFileSafeID(std::string_view id) {
    return !id.empty() && id.size() <= 100 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// "1F468-200D" gives two codes. One bad part rejects the whole list: an empty one, as in "1F468-"
// or "1F468--200D", one with other characters behind the digits, or a number that is no Unicode
// character (a surrogate or above 10FFFF).
std::optional<std::vector<std::uint32_t>> ParseCodes(std::string_view text) {
    std::vector<std::uint32_t> codes;
    while (true) {
        const std::size_t dash = text.find('-');
        const std::string_view part = text.substr(0, dash);
        std::uint32_t code = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), code, 16);
        if (part.empty() || error != std::errc{} || end != part.data() + part.size() || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        codes.push_back(code);
        if (dash == std::string_view::npos) return codes;
        text.remove_prefix(dash + 1);
    }
}

}  // namespace

EmojiManifest EmojiManifest::Parse(std::string_view text, std::string_view source) {
    EmojiManifest manifest;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (std::size_t number = 1; std::getline(lines, line); ++number) {
        // `Load` opens the file in binary mode, so Windows line ends leave a '\r' here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string id, codes, extra;
        // Missing words stay empty: a blank line has no `id`, and `extra` shows a third word.
        words >> id >> codes >> extra;
        if (id.empty() || id.front() == '#') continue;
        const std::string where = std::string(source) + " line " + std::to_string(number) + ": ";
        if (codes.empty() || !extra.empty()) {
            manifest.problems_.push_back(where + "expected \"<id> <code points>\"");
            continue;
        }
        if (!IsFileSafeID(id)) {
            manifest.problems_.push_back(where + "\"" + id + "\" is not a usable picture ID");
            continue;
        }
        const auto parsed = ParseCodes(codes);
        if (!parsed) {
            manifest.problems_.push_back(where + "\"" + codes + "\" is not a list of hexadecimal code points");
            continue;
        }
        // The first line with an ID wins; later ones are only reported.
        if (manifest.Find(id)) {
            manifest.problems_.push_back(where + "picture ID \"" + id + "\" is listed twice");
            continue;
        }
        manifest.entries_.push_back({id, *parsed, number});
    }
    return manifest;
}

EmojiManifest EmojiManifest::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        EmojiManifest manifest;
        manifest.problems_.push_back("cannot read the picture manifest " + file.string());
        return manifest;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// The pointer leads into the manifest's own list and is good only while that stays unchanged.
const EmojiEntry* EmojiManifest::Find(std::string_view id) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const EmojiEntry& e) { return e.id == id; });
    return found == entries_.end() ? nullptr : &*found;
}
