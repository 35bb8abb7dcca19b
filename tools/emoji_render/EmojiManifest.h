#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// One line of the object-picture manifest: an object image ID and the emoji that pictures it.
struct EmojiEntry {
    std::string id;                    ///< object image ID, also the PNG file's stem
    std::vector<std::uint32_t> codes;  ///< the emoji's code points, in order
    std::size_t line = 0;              ///< 1-based line in the manifest
};

/// The manifest `FilmsObjects.manifest`: one "<id> <hex>[-<hex>...]" per line; blank lines and lines
/// starting with '#' are skipped. Each bad line (missing or extra words, a code point that is not
/// hexadecimal or outside Unicode, an ID that could not be a file name, a repeated ID) is one
/// problem text naming the line; the good lines are still read.
class EmojiManifest {
public:
    static EmojiManifest Parse(std::string_view text, std::string_view source);
    /// A manifest file; a file that cannot be read is one problem and no entries.
    static EmojiManifest Load(const std::filesystem::path& file);

    const std::vector<EmojiEntry>& Entries() const { return entries_; }
    const std::vector<std::string>& Problems() const { return problems_; }
    const EmojiEntry* Find(std::string_view id) const;

private:
    std::vector<EmojiEntry> entries_;
    std::vector<std::string> problems_;
};
