/*
 * Holds a picture as one block of colours, row after row from the top, and moves it to and from
 * PNG bytes through PngCodec. Reads and writes share the index y * width + x, so the block's
 * length has to stay width times height. Loading a PNG replaces size and pixels together and then
 * calls Apply; the pixel setters leave that call to their user.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cassert>

#include "engine/graphics/PngCodec.h"

namespace engine {

Texture::Texture(int width, int height) : width_(width), height_(height) {
    assert(width >= 0 && height >= 0 && "a texture cannot have a negative size");
    // New pixels are value-initialised, so the texture starts as transparent black.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Texture::Texture(int width, int height, std::vector<Color32> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    assert(width >= 0 && height >= 0 &&
           pixels_.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) &&
           "a texture needs exactly one colour per pixel");
}

Color32 Texture::GetPixel(int x, int y) const {
    // Without pixels a side may be 0, and std::clamp must not get an upper bound of -1. Otherwise
    // outside coordinates read the nearest edge: x = 9 in a width of 4 reads column 3.
    if (pixels_.empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    // Unlike GetPixel, writes outside are dropped, not moved to the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    assert(pixels.size() == pixels_.size() && "SetPixels needs exactly one colour per pixel");
    // Still guards the copy where NDEBUG removes the assert.
    if (pixels.size() != pixels_.size()) return;
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const { return PngCodec::Encode(width_, height_, pixels_); }

bool Texture::LoadImage(std::span<const std::uint8_t> png) {
    auto image = PngCodec::Decode(png, name_.empty() ? "in memory" : name_);
    // A refused PNG leaves the old size and pixels in place; Decode has logged the reason.
    if (!image) return false;
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    Apply();
    return true;
}

}  // namespace engine
