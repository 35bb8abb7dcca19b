/*
 * Draws emoji texts into pixel arrays, packs them with the font's covered ranges into one block of
 * bytes, and reads such a block back from a mapped file so that the drawing need not be repeated.
 * Draw and Coverage produce what Encode lays out; Load maps a file and Parse checks its counts and
 * offsets before its contents are used. Encode and Parse must agree on the layout word for word.
 * The pictures found by Find point straight into the mapped bytes, so they depend on that mapping
 * staying in place.
 */
#include "app/EmojiStrikes.h"

#include <algorithm>
#include <cstring>

namespace app {

namespace {

// The file: a header, the covered ranges, a table of runs, then the runs' texts and pictures.
// Words are 32-bit in the machine's byte order (the file is built on the machine that plays it).
constexpr char Magic[8] = {'V', 'F', 'S', 'T', 'R', 'I', 'K', '1'};
// The magic, the font's size as two words, then font height, range count and run count: 28 bytes.
// With two ranges of 8 bytes each, the table of runs starts at byte 44.
constexpr std::size_t HeaderBytes = 8 + 8 + 3 * 4;
constexpr std::size_t RunWords = 6;  // text offset, text bytes, width, picture width, picture height, pixels offset
/// Larger than any strike of a colour emoji font; a bigger one means a damaged file.
constexpr std::uint32_t LargestSide = 4096;
constexpr char32_t LastCodePoint = 0x10FFFF;

void Put(std::vector<std::uint8_t>& out, std::uint32_t word) {
    const auto at = out.size();
    out.resize(at + 4);
    std::memcpy(out.data() + at, &word, 4);
}

// Nothing is checked here: the caller must know that four bytes from `at` lie within the span.
// Copying them avoids any demand on alignment.
std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

}  // namespace

// Without a font only the text is filled in. If rendering or conversion fails, the pixels stay
// empty while the width is still measured, so a run can have a width and no picture.
EmojiStrikes::Drawn EmojiStrikes::Draw(TTF_Font* emoji, const std::string& utf8) {
    Drawn drawn;
    drawn.utf8 = utf8;
    if (!emoji) return drawn;
    SDL_Surface* part = TTF_RenderUTF8_Blended(emoji, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // The conversion fixes four bytes per pixel, which the row copy below counts on whatever
    // format the renderer returned.
    SDL_Surface* converted = part ? SDL_ConvertSurfaceFormat(part, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(part);
    TTF_SizeUTF8(emoji, utf8.c_str(), &drawn.width, nullptr);
    if (converted && SDL_LockSurface(converted) == 0) {
        drawn.pictureWidth = converted->w;
        drawn.pictureHeight = converted->h;
        drawn.pixels.resize(static_cast<std::size_t>(converted->w) * static_cast<std::size_t>(converted->h));
        for (int y = 0; y < converted->h; ++y) {
            // Rows go one at a time because a surface's pitch may be wider than its pixels; the
            // result is packed without gaps, as Encode copies it in one piece.
            std::memcpy(drawn.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(converted->w),
                        static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch,
                        static_cast<std::size_t>(converted->w) * 4);
        }
        SDL_UnlockSurface(converted);
    }
    SDL_FreeSurface(converted);
    return drawn;
}

std::vector<EmojiStrikes::Range> EmojiStrikes::Coverage(TTF_Font* emoji) {
    std::vector<Range> covered;
    if (!emoji) return covered;
    // Going upwards yields ranges that are sorted and apart, as Parse demands. Code points 65, 66,
    // 67 and 70 become 65 to 67 and 70 to 70.
    for (char32_t c = 0; c <= LastCodePoint; ++c) {
        if (!TTF_GlyphIsProvided32(emoji, static_cast<Uint32>(c))) continue;
        if (!covered.empty() && covered.back().second + 1 == c) {
            covered.back().second = c;
        } else {
            covered.emplace_back(c, c);
        }
    }
    return covered;
}

std::vector<std::uint8_t> EmojiStrikes::Encode(std::uint64_t fontBytes, int fontHeight,
                                               const std::vector<Range>& covered, const std::vector<Drawn>& runs) {
    std::vector<std::uint8_t> out(Magic, Magic + sizeof Magic);
    // The low half goes first; Parse puts the two words together in the same order.
    Put(out, static_cast<std::uint32_t>(fontBytes));
    Put(out, static_cast<std::uint32_t>(fontBytes >> 32));
    Put(out, static_cast<std::uint32_t>(fontHeight));
    Put(out, static_cast<std::uint32_t>(covered.size()));
    Put(out, static_cast<std::uint32_t>(runs.size()));
    for (const auto& [first, last] : covered) {
        Put(out, static_cast<std::uint32_t>(first));
        Put(out, static_cast<std::uint32_t>(last));
    }
    // The table first, its offsets filled in as the texts and pictures are laid out after it.
    const std::size_t table = out.size();
    out.resize(table + runs.size() * RunWords * 4);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Drawn& run = runs[i];
        const auto text = static_cast<std::uint32_t>(out.size());
        out.insert(out.end(), run.utf8.begin(), run.utf8.end());
        // Rounds up to a multiple of four, from 101 to 104 for instance: the pixels are later read
        // in place as 32-bit words, and Parse refuses any other offset.
        out.resize((out.size() + 3) / 4 * 4);
        const auto pixels = static_cast<std::uint32_t>(out.size());
        const std::size_t count = run.pixels.size();
        out.resize(out.size() + count * 4);
        if (count) std::memcpy(out.data() + pixels, run.pixels.data(), count * 4);
        // A run without pixels is written with both sides zero, so that the size Parse computes
        // from them matches the bytes stored.
        const std::uint32_t words[RunWords] = {text,
                                               static_cast<std::uint32_t>(run.utf8.size()),
                                               static_cast<std::uint32_t>(run.width),
                                               static_cast<std::uint32_t>(count ? run.pictureWidth : 0),
                                               static_cast<std::uint32_t>(count ? run.pictureHeight : 0),
                                               pixels};
        // The address is taken anew from out.data(), since the growth above may have moved the
        // storage.
        std::memcpy(out.data() + table + i * RunWords * 4, words, sizeof words);
    }
    return out;
}

std::unique_ptr<EmojiStrikes> EmojiStrikes::Load(const std::filesystem::path& file, std::uint64_t fontBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    std::unique_ptr<EmojiStrikes> strikes(new EmojiStrikes(std::make_unique<engine::MappedFile>(file)));
    // A refused file can leave the object half filled, so it is dropped here and the caller gets
    // null.
    if (!strikes->Parse(fontBytes)) return nullptr;
    return strikes;
}

bool EmojiStrikes::Parse(std::uint64_t fontBytes) {
    const std::span<const std::uint8_t> bytes = file_->Bytes();
    // The length is tested first, which puts every header word read below within the file.
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) return false;
    const std::uint64_t drawnFrom = Word(bytes, 8) | (std::uint64_t{Word(bytes, 12)} << 32);
    // Pictures drawn from a font file of another size are refused.
    if (drawnFrom != fontBytes) return false;
    fontHeight_ = static_cast<int>(Word(bytes, 16));
    const std::uint32_t ranges = Word(bytes, 20);
    const std::uint32_t runs = Word(bytes, 24);
    // Dividing the space left, instead of multiplying the count, cannot overflow. A file of 100
    // bytes has room for (100 - 28) / 8 = 9 ranges at most.
    if (fontHeight_ <= 0 || ranges > (bytes.size() - HeaderBytes) / 8) return false;
    const std::size_t table = HeaderBytes + std::size_t{ranges} * 8;
    if (runs > (bytes.size() - table) / (RunWords * 4)) return false;
    covered_.reserve(ranges);
    for (std::uint32_t i = 0; i < ranges; ++i) {
        const char32_t first = Word(bytes, HeaderBytes + i * 8);
        const char32_t last = Word(bytes, HeaderBytes + i * 8 + 4);
        // Sorted and apart, so that a search can find them.
        if (first > last || last > LastCodePoint || (!covered_.empty() && first <= covered_.back().second)) return false;
        covered_.emplace_back(first, last);
    }
    for (std::uint32_t i = 0; i < runs; ++i) {
        std::uint32_t words[RunWords];
        std::memcpy(words, bytes.data() + table + i * RunWords * 4, sizeof words);
        const auto [text, length, width, pictureWidth, pictureHeight, pixels] = words;
        // The offset is compared before it is subtracted, since an unsigned difference would wrap
        // round to a huge number.
        if (length == 0 || text > bytes.size() || length > bytes.size() - text) return false;
        // The limit also bounds the product below: 4096 by 4096 pixels of 4 bytes are 64 MiB.
        if (pictureWidth > LargestSide || pictureHeight > LargestSide || width > LargestSide * 64) return false;
        const std::size_t pictureBytes = std::size_t{pictureWidth} * pictureHeight * 4;
        if (pixels % 4 != 0 || pixels > bytes.size() || pictureBytes > bytes.size() - pixels) return false;
        Strike strike{static_cast<int>(width), static_cast<int>(pictureWidth), static_cast<int>(pictureHeight),
                      pictureBytes ? reinterpret_cast<const std::uint32_t*>(bytes.data() + pixels) : nullptr};
        // If only one side was zero the other is cleared too, so a strike without pixels has no
        // picture size; its width stays.
        if (!strike.pixels) strike.pictureWidth = strike.pictureHeight = 0;
        // The text is copied into a string of its own, so looking it up does not read the mapped
        // file.
        runs_.emplace(std::string(reinterpret_cast<const char*>(bytes.data() + text), length), strike);
    }
    // The texts sit among the pictures, so reading them brought in much of the file: only the
    // pictures drawn are needed, and only while they are drawn.
    Release();
    return true;
}

// The only range that can hold c is the last one starting at or before it. With 65 to 67 and 70 to
// 70, 68 falls back to the first range and fails against its end, 70 is found in the second, and
// 10 has no range before it. The ranges must be sorted.
bool EmojiStrikes::Covers(const std::vector<Range>& covered, char32_t c) {
    const auto after = std::upper_bound(covered.begin(), covered.end(), c,
                                        [](char32_t value, const Range& range) { return value < range.first; });
    return after != covered.begin() && c <= std::prev(after)->second;
}

// The whole byte sequence must match a stored text; null means that no strike was kept for it.
const EmojiStrikes::Strike* EmojiStrikes::Find(const std::string& utf8) const {
    const auto found = runs_.find(utf8);
    return found == runs_.end() ? nullptr : &found->second;
}

}  // namespace app
