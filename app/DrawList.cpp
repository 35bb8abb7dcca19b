/*
 * Records the drawing calls of a frame as plain values and compares two such records to find which
 * pixels have to be drawn again. The Add methods append items in drawing order, with bounds worked
 * out on the way in. Triangles live in two vectors shared by the whole list, and a geometry item
 * holds only its ranges in them, so the three vectors have to be cleared, swapped and extended
 * together. Alike matches two lists from both ends, and ChangedSince turns the unmatched middle
 * into a rectangle.
 */
#include "app/DrawList.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameFRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Floats are compared exactly, so the smallest move counts as a change: that costs a redraw, while
// a tolerance could leave old pixels standing.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

/// The pixels a call may touch between two corners: a pixel of margin for rounding and filtering.
SDL_Rect Cover(float minX, float minY, float maxX, float maxY) {
    // From 10.2 to 20.5 the left edge becomes 10 - 1 = 9 and the right edge 21 + 1 = 22, so the
    // width is 13.
    const int x0 = static_cast<int>(std::floor(minX)) - 1;
    const int y0 = static_cast<int>(std::floor(minY)) - 1;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 1;
    const int y1 = static_cast<int>(std::ceil(maxY)) + 1;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Union(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
    // An empty rectangle adds nothing, so its position must not stretch the result. With no region
    // yet, b comes back as it is, even when empty.
    if (!a || SDL_RectEmpty(&*a)) return b;
    if (SDL_RectEmpty(&b)) return *a;
    SDL_Rect out;
    SDL_UnionRect(&*a, &b, &out);
    return out;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// Clearing a vector keeps its storage, so a list filled again for the next frame need not allocate
// anew.
void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::AddFill(const SDL_FRect& to, SDL_Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.color = color;
    // An opaque colour covers what is under it whatever the blending: the plain fill is far cheaper.
    item.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    item.to = to;
    item.bounds = Cover(to.x, to.y, to.x + to.w, to.y + to.h);
    items_.push_back(item);
}

// Sizes are compared after the cast: a height of 20.7 for a 20-pixel source is cut to 20 and does
// not count as stretched, while 21.0 does.
void DrawList::AddCopy(const TexturePixels& pixels, const SDL_Rect& from, const SDL_FRect& to, SDL_Color tint) {
    DrawItem item;
    item.kind = DrawItem::Kind::Copy;
    item.color = tint;
    item.blend = pixels.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    item.pixels = pixels;
    item.from = from;
    item.to = to;
    item.bounds = Cover(to.x, to.y, to.x + to.w, to.y + to.h);
    // Renderers place copies at whole pixels, cutting the fractions off. Plain rows stretched only
    // across draw the same however they are cut.
    item.stretched = static_cast<int>(to.h) != from.h || (static_cast<int>(to.w) != from.w && !pixels.plainRows);
    items_.push_back(item);
}

// The blend mode stays at the item's default, blending. The target is already in whole pixels, so
// the bounds take it without the margin of Cover.
void DrawList::AddLayer(const TexturePixels& pixels, const SDL_Rect& to, std::uint8_t alpha) {
    DrawItem item;
    item.kind = DrawItem::Kind::Layer;
    item.color = {255, 255, 255, alpha};
    item.pixels = pixels;
    item.from = {0, 0, to.w, to.h};
    item.to = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.w), static_cast<float>(to.h)};
    item.bounds = to;
    items_.push_back(item);
}

void DrawList::AddGeometry(const TexturePixels& pixels, const std::vector<SDL_Vertex>& vertices,
                           const std::vector<int>& indices) {
    // Besides dropping a call that draws nothing, this makes the front() below valid.
    if (vertices.empty() || indices.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Geometry;
    item.pixels = pixels;
    // The ranges are noted before the vectors grow. The indices are stored unchanged, so they
    // count from the item's own first vertex and not from the start of vertices_; that lets
    // AddFrom move them without renumbering.
    item.firstVertex = static_cast<int>(vertices_.size());
    item.vertexCount = static_cast<int>(vertices.size());
    item.firstIndex = static_cast<int>(indices_.size());
    item.indexCount = static_cast<int>(indices.size());
    float minX = vertices.front().position.x, minY = vertices.front().position.y, maxX = minX, maxY = minY;
    for (const SDL_Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    item.bounds = Cover(minX, minY, maxX, maxY);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    items_.push_back(item);
}

void DrawList::AddFrom(const DrawList& other, std::size_t index, std::uint8_t alpha) {
    // Adding 127 rounds to the nearest step: 128 faded by 128 gives (16384 + 127) / 255 = 64, and
    // 255 faded by any alpha gives exactly that alpha.
    const auto faded = [alpha](std::uint8_t a) { return static_cast<std::uint8_t>((a * alpha + 127) / 255); };
    DrawItem item = other.items_[index];
    if (alpha < 255) {
        item.color.a = faded(item.color.a);
        item.blend = SDL_BLENDMODE_BLEND;  // nothing is opaque any more
    }
    // The copied item still holds offsets into the other list. The source iterators are taken from
    // them first, and only then are they replaced by the places in this list.
    if (item.kind == DrawItem::Kind::Geometry) {
        const auto vertices = other.vertices_.begin() + item.firstVertex;
        const auto indices = other.indices_.begin() + item.firstIndex;
        item.firstVertex = static_cast<int>(vertices_.size());
        item.firstIndex = static_cast<int>(indices_.size());
        vertices_.insert(vertices_.end(), vertices, vertices + item.vertexCount);
        indices_.insert(indices_.end(), indices, indices + item.indexCount);
        if (alpha < 255) {
            // Vertices carry their own alpha, so fading the item's colour alone would not reach
            // them. Only the ones just appended are changed.
            for (auto v = vertices_.end() - item.vertexCount; v != vertices_.end(); ++v) v->color.a = faded(v->color.a);
        }
    }
    items_.push_back(item);
}

// Offsets into the shared vectors are left out of the comparison, so the same triangles stored at
// another place still match.
bool DrawList::SameItem(std::size_t i, const DrawList& other, std::size_t j) const {
    const DrawItem& a = items_[i];
    const DrawItem& b = other.items_[j];
    if (a.kind != b.kind || !SameColor(a.color, b.color) || a.blend != b.blend ||
        a.pixels.texture != b.pixels.texture || a.pixels.serial != b.pixels.serial)
        return false;
    if (a.kind != DrawItem::Kind::Geometry) return SameRect(a.from, b.from) && SameFRect(a.to, b.to);
    // The counts must agree first, because std::equal reads as many elements from the second range
    // as the first one has.
    if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
    const auto av = vertices_.begin() + a.firstVertex;
    const auto bv = other.vertices_.begin() + b.firstVertex;
    if (!std::equal(av, av + a.vertexCount, bv, SameVertex)) return false;
    const auto ai = indices_.begin() + a.firstIndex;
    return std::equal(ai, ai + a.indexCount, other.indices_.begin() + b.firstIndex);
}

std::pair<std::size_t, std::size_t> DrawList::Alike(const DrawList& before) const {
    const std::size_t count = items_.size();
    const std::size_t beforeCount = before.items_.size();
    std::size_t head = 0;
    while (head < count && head < beforeCount && SameItem(head, before, head)) ++head;
    // The tail stops at what the head has taken, so no item is counted twice. From A B C D to A X
    // C D the head is 1 and the tail 2; from A to A A the head is 1 and the tail 0.
    std::size_t tail = 0;
    while (tail < count - head && tail < beforeCount - head &&
           SameItem(count - 1 - tail, before, beforeCount - 1 - tail))
        ++tail;
    return {head, tail};
}

std::size_t DrawList::UnchangedFrom(const DrawList& before) const { return items_.size() - Alike(before).second; }

std::optional<SDL_Rect> DrawList::ChangedSince(const DrawList& before) const {
    // Items alike at the start and at the end of both lists draw alike; the ones between changed.
    const std::size_t count = items_.size();
    const std::size_t beforeCount = before.items_.size();
    const auto [head, tail] = Alike(before);
    // Both lists must be used up: going from A B to A, the head covers the new list, yet the place
    // of B has to be redrawn.
    if (head + tail == count && head + tail == beforeCount) return std::nullopt;

    std::optional<SDL_Rect> changed;
    // Old and new bounds both count: a fill that moved must appear at its new place and uncover
    // what lay under the old one.
    for (std::size_t i = head; i < count - tail; ++i) changed = Union(changed, items_[i].bounds);
    for (std::size_t i = head; i < beforeCount - tail; ++i) changed = Union(changed, before.items_[i].bounds);
    if (!changed) return std::nullopt;
    // A stretched copy is redrawn whole: grow the region over each one it cuts, until none is cut.
    for (bool grown = true; grown;) {
        // Growing over one item can cut another that this pass has already gone by, hence the
        // repeat. It ends because an item once taken in is contained from then on.
        grown = false;
        for (const DrawItem& item : items_) {
            if (!item.stretched || !SDL_HasIntersection(&*changed, &item.bounds) || Contains(*changed, item.bounds))
                continue;
            changed = Union(changed, item.bounds);
            grown = true;
        }
    }
    return changed;
}

std::optional<SDL_Rect> DrawList::Bounds() const {
    std::optional<SDL_Rect> bounds;
    for (const DrawItem& item : items_) bounds = Union(bounds, item.bounds);
    return bounds;
}

// Whole steps keep bounds and target in agreement: a target at 10.4 has bounds from 9, and moved
// by 5 it is at 15.4 with bounds from 14.
void DrawList::Translate(int dx, int dy) {
    const auto fx = static_cast<float>(dx);
    const auto fy = static_cast<float>(dy);
    for (DrawItem& item : items_) {
        item.to.x += fx;
        item.to.y += fy;
        item.bounds.x += dx;
        item.bounds.y += dy;
    }
    for (SDL_Vertex& vertex : vertices_) {
        vertex.position.x += fx;
        vertex.position.y += fy;
    }
}

// Item offsets fit only the vectors they were made for, so all three change hands together; no
// element is copied.
void DrawList::Swap(DrawList& other) noexcept {
    items_.swap(other.items_);
    vertices_.swap(other.vertices_);
    indices_.swap(other.indices_);
}

}  // namespace app
