#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace app {

/// A picture the renderer owns, with a number that changes whenever its pixels do, so a frame can
/// tell a new picture from an old one (even one made at a freed picture's address).
struct TexturePixels {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    bool opaque = false;  ///< every pixel fully opaque
    /// Every row is one colour (a top-to-bottom gradient): stretched across, it is only copied.
    bool plainRows = false;
};

/// Hands out the serials of TexturePixels: one counter per renderer, so no two pictures share one.
class TextureSerials {
public:
    std::uint64_t Next() { return ++last_; }

private:
    std::uint64_t last_ = 0;
};

/// One drawing call of a frame, in pixels of the frame, with everything that decides its pixels.
struct DrawItem {
    /// Layer: a fading group's picture blended into the frame by the renderer itself (`to`).
    enum class Kind { Fill, Copy, Geometry, Layer };
    Kind kind = Kind::Fill;
    SDL_Color color{255, 255, 255, 255};  ///< fill colour, or the colour and alpha a picture is tinted with
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    TexturePixels pixels;  ///< Copy and Geometry (Geometry may have none)
    SDL_Rect from{};       ///< Copy: the part of the picture
    SDL_FRect to{};        ///< Fill and Copy: where it lands
    int firstVertex = 0;   ///< Geometry: its vertices and indices in the list
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    SDL_Rect bounds{};  ///< every pixel the call may touch
    /// A copy that stretches its picture: drawn whole or not at all, since a stretch cut by the
    /// clip rectangle samples the picture a little differently.
    bool stretched = false;
};

/// What a frame draws, back to front. Two lists that compare equal draw the same pixels.
class DrawList {
public:
    void Clear();
    void AddFill(const SDL_FRect& to, SDL_Color color);
    void AddCopy(const TexturePixels& pixels, const SDL_Rect& from, const SDL_FRect& to, SDL_Color tint);
    /// A copy of item `index` of `other`, with its alpha multiplied by `alpha` (255: as it is).
    void AddFrom(const DrawList& other, std::size_t index, std::uint8_t alpha = 255);
    /// The picture `pixels` (no texture: the renderer holds its pixels) blended over `to` with
    /// `alpha`; it touches exactly those pixels.
    void AddLayer(const TexturePixels& pixels, const SDL_Rect& to, std::uint8_t alpha);
    /// Triangles; `pixels.texture` may be null for plain colour.
    void AddGeometry(const TexturePixels& pixels, const std::vector<SDL_Vertex>& vertices,
                     const std::vector<int>& indices);

    const std::vector<DrawItem>& Items() const { return items_; }
    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    /// Whether item `i` of this list and item `j` of `other` draw the same pixels.
    bool SameItem(std::size_t i, const DrawList& other, std::size_t j) const;
    /// The pixels that differ between frames drawn from `before` and from this list (none when
    /// both draw the same), grown so that no stretched copy of this list is cut by it.
    std::optional<SDL_Rect> ChangedSince(const DrawList& before) const;
    /// The first of this list's calls from which on every one draws as the call in the same place
    /// from the end of `before` does (the list's size when its last call changed).
    std::size_t UnchangedFrom(const DrawList& before) const;

    /// The pixels every call may touch; none for an empty list.
    std::optional<SDL_Rect> Bounds() const;
    /// Moves every call by whole pixels, which keeps the pixels each one draws.
    void Translate(int dx, int dy);

    void Swap(DrawList& other) noexcept;

private:
    /// How many calls at the start and then at the end of both lists draw alike.
    std::pair<std::size_t, std::size_t> Alike(const DrawList& before) const;

    std::vector<DrawItem> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace app
