#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"

namespace engine {

/// How the front end samples a texture when it is drawn at another size.
enum class FilterMode { Point, Bilinear };

/// An RGBA8 picture the game can read and write. Pixel (0, 0) is the top-left corner, rows run
/// downwards, as in a PNG file and on screen.
///
/// Writes change only the pixels held here; Apply() tells the front end that they changed, so it
/// uploads the picture again (the revision it last uploaded differs from Revision()).
class Texture {
public:
    Texture() = default;
    /// Every pixel starts fully transparent.
    Texture(int width, int height);
    /// `pixels` holds width × height colours, rows from the top.
    Texture(int width, int height, std::vector<Color32> pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter) { filter_ = filter; }

    /// Coordinates outside the picture read the nearest edge pixel; an empty texture reads clear.
    Color32 GetPixel(int x, int y) const;
    /// Writes outside the picture are ignored.
    void SetPixel(int x, int y, Color32 color);
    /// Every pixel, rows from the top.
    const std::vector<Color32>& GetPixels() const { return pixels_; }
    /// `pixels` must hold exactly Width() × Height() colours.
    void SetPixels(std::span<const Color32> pixels);

    /// Marks the pixels as changed for the front end.
    void Apply() { ++revision_; }
    std::uint64_t Revision() const { return revision_; }

    std::vector<std::uint8_t> EncodeToPNG() const;
    /// Replaces size and pixels with the decoded picture and applies it. On bytes that do not
    /// decode the texture is left as it was, with a log line, and the result is false.
    bool LoadImage(std::span<const std::uint8_t> png);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
