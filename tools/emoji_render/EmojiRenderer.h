#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/graphics/PngCodec.h"

/// Draws single emoji from a colour bitmap font (CBDT strikes, as in Noto Color Emoji) into square
/// RGBA pictures. A sequence (zero-width joiners, flags, variation selectors) is shaped first, so
/// it is drawn as the one glyph the font has for it; a sequence the font does not draw as one
/// glyph is refused rather than drawn as pieces.
class EmojiRenderer {
public:
    /// None, with `error` set, when the font cannot be opened or has no colour bitmaps.
    static std::unique_ptr<EmojiRenderer> Open(const std::filesystem::path& font, std::string& error);
    ~EmojiRenderer();
    EmojiRenderer(const EmojiRenderer&) = delete;
    EmojiRenderer& operator=(const EmojiRenderer&) = delete;

    /// The emoji of `codes` centred in a `side` × `side` picture, scaled down with area averaging
    /// (never up) so that its longer side fits. None, with `error` set, when the font lacks it.
    std::optional<engine::PngImage> Render(std::span<const std::uint32_t> codes, int side, std::string& error);

private:
    struct Fonts;
    explicit EmojiRenderer(std::unique_ptr<Fonts> fonts);
    std::unique_ptr<Fonts> fonts_;
};
