#include "app/Renderer.h"

#include <algorithm>
#include <cmath>

#include "app/FadeBlend.h"
#include "app/Shapes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawOrder.h"

namespace app {

namespace {

/// A label too long for its box shrinks down to this share of its size before it breaks into
/// FittedLines lines.
constexpr float MinTextScale = 0.7f;
constexpr int FittedLines = 2;

SDL_Color ToSdl(engine::Color color, float alpha) {
    const engine::Color32 c = engine::Color{color.r, color.g, color.b, alpha}.ToColor32();
    return {c.r, c.g, c.b, c.a};
}

/// The frames' pixel layout (RGBA bytes) without alpha: a layer blends with one alpha for all its
/// pixels, which the software renderer does many times faster than per-pixel alpha, and only
/// between pictures of the same layout.
constexpr Uint32 LayerFormat = SDL_BYTEORDER == SDL_BIG_ENDIAN ? SDL_PIXELFORMAT_RGBX8888 : SDL_PIXELFORMAT_XBGR8888;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    SDL_Rect both{};
    return SDL_IntersectRect(&inner, &outer, &both) && SameRect(both, inner);
}

/// A fading group's picture keeps what lies behind it only when that needs no more than this
/// share of the picture's pixels.
constexpr std::size_t KeptBehindShare = 8;

/// Whether the renderer can blend layers into `frame` itself as SDL would: four bytes a pixel, a
/// byte for each channel, alpha among them, drawn without locking.
bool BlendsInto(const SDL_Surface* frame) {
    if (!frame || SDL_MUSTLOCK(frame)) return false;
    const SDL_PixelFormat& f = *frame->format;
    return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && f.Aloss == 0 &&
           f.Rshift % 8 == 0 && f.Gshift % 8 == 0 && f.Bshift % 8 == 0 && frame->pitch % 4 == 0;
}

engine::Vector2 Uv(engine::Vector2 local, const engine::Rect& from, const engine::Rect& to) {
    const float u = from.width != 0.0f ? (local.x - from.x) / from.width : 0.0f;
    const float v = from.height != 0.0f ? (local.y - from.y) / from.height : 0.0f;
    return {to.x + u * to.width, to.y + v * to.height};
}

engine::Rect Bounds(const std::vector<engine::Vector2>& points) {
    float minX = points.front().x, minY = points.front().y, maxX = minX, maxY = minY;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

/// The part of the sprite's texture it shows, in texture fractions.
engine::Rect SpriteUv(const engine::Sprite& sprite) {
    const auto& texture = *sprite.GetTexture();
    const engine::Rect& r = sprite.GetRect();
    const float w = static_cast<float>(std::max(texture.Width(), 1));
    const float h = static_cast<float>(std::max(texture.Height(), 1));
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

/// Cuts a copy of a picture of plain rows, drawn at its own height on whole pixels, to `region`:
/// the same pixels, but the renderer need not stretch the whole copy aside first when it reaches
/// past the edges of the target (a backdrop in a fading group's picture would cost a screenful).
/// False when nothing of it lies in `region`.
bool ClipPlainRows(SDL_Rect& from, SDL_FRect& to, const SDL_Rect& region) {
    const bool whole = to.x == std::floor(to.x) && to.y == std::floor(to.y) && to.w == std::floor(to.w);
    if (!whole || to.h != static_cast<float>(from.h)) return true;  // left as it is
    const float top = std::max(to.y, static_cast<float>(region.y));
    const float bottom = std::min(to.y + to.h, static_cast<float>(region.y + region.h));
    const float left = std::max(to.x, static_cast<float>(region.x));
    const float right = std::min(to.x + to.w, static_cast<float>(region.x + region.w));
    if (bottom <= top || right <= left) return false;
    // Rows one to one; across, every column of the picture is alike.
    from.y += static_cast<int>(top - to.y);
    from.h = static_cast<int>(bottom - top);
    to = {left, top, right - left, bottom - top};
    return true;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, FontCache& fonts, SDL_Surface* frame)
    : renderer_(renderer),
      textures_(renderer, serials_),
      texts_(renderer, fonts, serials_),
      stretches_(renderer, serials_) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_ && BlendsInto(frame)) frame_ = frame;
}

void Renderer::Draw(const engine::SceneManager& scenes, engine::Vector2 logicalSize, engine::Vector2 framePixels,
                    bool frameKept) {
    List(scenes, logicalSize, framePixels, frameKept);
    Finish();
}

bool Renderer::List(const engine::SceneManager& scenes, engine::Vector2 logicalSize, engine::Vector2 framePixels,
                    bool frameKept) {
    const float pixelScale = logicalSize.x > 0.0f ? framePixels.x / logicalSize.x : 1.0f;
    const engine::Affine2D screenToPixels =
        engine::Affine2D::Scaling({pixelScale, logicalSize.y > 0.0f ? framePixels.y / logicalSize.y : 1.0f});
    const SDL_Rect frame{0, 0, static_cast<int>(framePixels.x), static_cast<int>(framePixels.y)};
    drawing_.Clear();
    layerOrder_.clear();
    for (auto& [group, layer] : layers_) {
        layer.used = false;
        if (!frameKept) layer.stale = true;  // the renderer may have lost the pictures it drew into
    }
    const engine::CanvasGroup* open = nullptr;  // the layer whose graphics are being listed
    for (engine::Graphic* graphic : engine::UIDrawOrder::BackToFront(scenes)) {
        const engine::RectTransform* rect = graphic->GetRectTransform();
        if (!rect) continue;
        const engine::CanvasGroup* fading = engine::CanvasGroup::FadingLayer(graphic->Owner());
        if (fading != open) {
            if (open) CloseLayer(*open, frame);
            open = nullptr;
            // A group's graphics make one picture where they are drawn in one run; a graphic of
            // the group drawn apart from the run (a nested canvas sorted elsewhere) is blended alone.
            const auto it = layers_.find(fading);
            if (fading && (it == layers_.end() || !it->second.used)) {
                open = fading;
                OpenLayer(*fading, *graphic);
            }
        }
        layerGroup_ = open;
        Layer* layer = open ? &layers_[open] : nullptr;
        list_ = layer ? &layer->drawing : &drawing_;
        if (layer && layer->alpha == 0) continue;  // the whole group is invisible
        const engine::Affine2D toPixels = screenToPixels * rect->LocalToWorld();
        if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
            DrawImage(*image, toPixels, pixelScale);
        } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(graphic)) {
            DrawRawImage(*raw, toPixels);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
            DrawText(*text, toPixels, pixelScale);
        }
    }
    if (open) CloseLayer(*open, frame);
    list_ = &drawing_;
    layerGroup_ = nullptr;
    std::erase_if(layers_, [](const auto& entry) { return !entry.second.used; });

    lastRedrawn_ = frameKept ? drawing_.ChangedSince(drawn_) : frame;
    unchangedFrom_ = frameKept ? drawing_.UnchangedFrom(drawn_) : drawing_.Items().size();
    if (frame_) {
        // A layer takes its pictures from the frame as it is drawn: all of it is drawn that frame.
        for (const engine::CanvasGroup* group : layerOrder_) {
            const Layer& layer = layers_[group];
            if (!layer.stale) continue;
            if (lastRedrawn_) SDL_UnionRect(&*lastRedrawn_, &layer.bounds, &*lastRedrawn_);
            else lastRedrawn_ = layer.bounds;
        }
    }
    if (!lastRedrawn_ || !SDL_IntersectRect(&*lastRedrawn_, &frame, &*lastRedrawn_)) lastRedrawn_.reset();
    return lastRedrawn_.has_value();
}

void Renderer::Finish() {
    // In the order they were listed: a layer may show an earlier one behind its group.
    for (const engine::CanvasGroup* group : layerOrder_) {
        Layer& layer = layers_[group];
        if (layer.stale && layer.texture) DrawLayer(layer);
    }
    if (lastRedrawn_) {
        for (const SDL_Rect& part : Uncovered(*lastRedrawn_)) Paint(part);
    }
    drawn_.Swap(drawing_);
    // Pictures are freed only after the frame that may still name them is drawn.
    texts_.EndFrame();
    stretches_.EndFrame();
    effects_.EndFrame();
    discs_.EndFrame();
    textures_.FreeDropped();
}

void Renderer::OpenLayer(const engine::CanvasGroup& group, const engine::Graphic& first) {
    Layer& layer = layers_[&group];
    layer.used = true;
    layer.drawing.Clear();
    layer.backdropEnd = drawing_.Items().size();
    // The same for every graphic of the group: it is the alpha of the group and those above it.
    const float alpha = engine::CanvasGroup::SplitAlpha(first.Owner(), &group).layer;
    layer.alpha = ToSdl(engine::Color::White(), alpha).a;
}

void Renderer::CloseLayer(const engine::CanvasGroup& group, const SDL_Rect& frame) {
    Layer& layer = layers_[&group];
    SDL_Rect bounds{};
    const std::optional<SDL_Rect> covered = layer.drawing.Bounds();
    if (layer.alpha == 0 || !covered || !SDL_IntersectRect(&*covered, &frame, &bounds)) {
        // Nothing of the group shows: its picture is of no use until it shows again.
        FreeLayer(layer);
        return;
    }
    std::size_t behindCalls = 0;
    if (!layer.moving) {
        // The picture is the part of the frame the group covers as it would be with the group at
        // full alpha: what lies behind the group there, then the group. Blending that opaque
        // picture over the frame as it is behind the group gives each pixel what blending the
        // group as one would.
        composing_.Clear();
        for (std::size_t i = 0; i < layer.backdropEnd; ++i) {
            if (SDL_HasIntersection(&drawing_.Items()[i].bounds, &bounds)) composing_.AddFrom(drawing_, i);
        }
        behindCalls = composing_.Items().size();
        for (std::size_t i = 0; i < layer.drawing.Items().size(); ++i) composing_.AddFrom(layer.drawing, i);
        // A texture is drawn in its own pixels; the renderer's own pictures are taken in place.
        if (!frame_) composing_.Translate(-bounds.x, -bounds.y);
        // A group that changes as it fades (it grows, say, or what is behind it moves) would need
        // its picture drawn anew every frame, which costs more than blending its graphics one by
        // one: from its first change on, until the fade is over, it is drawn that way.
        layer.moving =
            HasPicture(layer) && (!SameRect(bounds, layer.bounds) || composing_.ChangedSince(layer.drawn));
    }
    if (!layer.moving && !HasPicture(layer)) {
        // All the pictures together within one screenful; past that, graphic by graphic.
        const auto bytes = [](const SDL_Rect& r) { return std::size_t(r.w) * std::size_t(r.h) * 4; };
        if (LayerBytes() + bytes(bounds) > bytes(frame)) {
            layer.moving = true;
        } else if (frame_) {
            layer.picture.resize(std::size_t(bounds.w) * std::size_t(bounds.h));
        } else {
            layer.texture.reset(
                SDL_CreateTexture(renderer_, LayerFormat, SDL_TEXTUREACCESS_TARGET, bounds.w, bounds.h));
            layer.moving = !layer.texture;  // without a picture, graphic by graphic
        }
        // A new picture. One drawn again with the same calls (the renderer lost its pictures)
        // keeps its number: the layers in front of it, which show it, stay as they are, and are
        // not blended graphic by graphic from then on as if it had changed.
        layer.pixels = {layer.texture.get(), serials_.Next(), true};
        layer.stale = true;
        layer.bounds = bounds;
    }
    if (layer.moving) {
        FreeLayer(layer);
        layer.moving = true;
        for (std::size_t i = 0; i < layer.drawing.Items().size(); ++i)
            drawing_.AddFrom(layer.drawing, i, layer.alpha);
        return;
    }
    layer.bounds = bounds;
    layer.behindCalls = behindCalls;
    layer.drawing.Swap(composing_);
    layerOrder_.push_back(&group);
    if (frame_) {
        drawing_.AddLayer(layer.pixels, bounds, layer.alpha);
        return;
    }
    const auto w = static_cast<float>(bounds.w);
    const auto h = static_cast<float>(bounds.h);
    drawing_.AddCopy(layer.pixels, {0, 0, bounds.w, bounds.h},
                     {static_cast<float>(bounds.x), static_cast<float>(bounds.y), w, h}, {255, 255, 255, layer.alpha});
}

void Renderer::FreeLayer(Layer& layer) {
    layer.texture.reset();
    layer.pixels = {};
    layer.picture = std::vector<std::uint32_t>();
    layer.behind = std::vector<std::uint32_t>();
    layer.behindRows = std::vector<BehindRow>();
    layer.drawn = DrawList{};
    layer.stale = true;
    layer.moving = false;
}

std::size_t Renderer::LayerBytes() const {
    std::size_t bytes = 0;
    for (const auto& [group, layer] : layers_) {
        if (layer.texture) bytes += std::size_t(layer.bounds.w) * std::size_t(layer.bounds.h) * 4;
        bytes += (layer.picture.size() + layer.behind.size()) * sizeof(std::uint32_t) +
                 layer.behindRows.size() * sizeof(BehindRow);
    }
    return bytes;
}

void Renderer::DrawLayer(Layer& layer) {
    SDL_Texture* texture = layer.texture.get();
    SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
    if (!texture || SDL_SetRenderTarget(renderer_, texture) != 0) return;
    // Over black, as the frame is.
    const SDL_Rect picture{0, 0, layer.bounds.w, layer.bounds.h};
    SDL_RenderSetClipRect(renderer_, &picture);
    FillBlack(picture);
    PaintItems(layer.drawing, picture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, frame);
    layer.drawn.Swap(layer.drawing);
    layer.stale = false;
}

Renderer::Layer* Renderer::LayerOf(const DrawItem& item) {
    for (const engine::CanvasGroup* group : layerOrder_) {
        Layer& layer = layers_[group];
        if (layer.pixels.serial == item.pixels.serial) return &layer;
    }
    return nullptr;
}

void Renderer::TakeLayer(Layer& layer, const SDL_Rect& region, std::size_t call) {
    const SDL_Rect& bounds = layer.bounds;
    if (!Inside(bounds, region)) return;  // the frame behind the group is not all drawn
    const auto width = static_cast<std::size_t>(bounds.w);
    const auto rowOf = [this, &bounds](int y) {
        return static_cast<std::uint32_t*>(frame_->pixels) + (bounds.y + y) * (frame_->pitch / 4) + bounds.x;
    };
    // Behind a group there is often a gradient of plain rows, each kept as its colour. What lies
    // behind is kept only when that makes it small; otherwise it is drawn again each frame, and
    // the picture blended over it.
    layer.behindRows.assign(static_cast<std::size_t>(bounds.h), {});
    std::size_t behindPixels = 0;
    for (int y = 0; y < bounds.h; ++y) {
        const std::uint32_t* row = rowOf(y);
        BehindRow& kept = layer.behindRows[static_cast<std::size_t>(y)];
        kept.at = static_cast<std::uint32_t>(behindPixels);
        kept.plain = std::all_of(row, row + width, [row](std::uint32_t pixel) { return pixel == row[0]; });
        behindPixels += kept.plain ? 1 : width;
    }
    if (behindPixels * KeptBehindShare > layer.picture.size()) {
        layer.behind = std::vector<std::uint32_t>();
        layer.behindRows = std::vector<BehindRow>();
    } else {
        layer.behind.resize(behindPixels);
        for (int y = 0; y < bounds.h; ++y) {
            const BehindRow& kept = layer.behindRows[static_cast<std::size_t>(y)];
            std::copy_n(rowOf(y), kept.plain ? 1 : width, layer.behind.begin() + kept.at);
        }
    }
    // Then the group drawn over it at full alpha, in place.
    SDL_RenderSetClipRect(renderer_, &bounds);
    PaintItems(layer.drawing, bounds, layer.behindCalls);
    SDL_RenderSetClipRect(renderer_, &region);
    SDL_RenderFlush(renderer_);
    for (int y = 0; y < bounds.h; ++y)
        std::copy_n(rowOf(y), width, layer.picture.begin() + static_cast<std::ptrdiff_t>(width) * y);
    layer.drawn.Swap(layer.drawing);
    layer.stale = false;
    if (!layer.behindRows.empty()) return;
    // What lies behind, drawn again as it was for the blend over it.
    FillBlack(region);
    PaintItems(drawing_, region, 0, call);
    SDL_RenderFlush(renderer_);
}

void Renderer::BlendLayer(Layer& layer, const SDL_Rect& region, std::size_t call) {
    SDL_RenderFlush(renderer_);  // the frame's pixels as drawn so far
    if (layer.stale) TakeLayer(layer, region, call);
    SDL_Rect area{};
    if (layer.stale || !SDL_IntersectRect(&layer.bounds, &region, &area)) return;
    const int x = area.x - layer.bounds.x;
    const FadeBlend blend(layer.alpha, frame_->format->Amask);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto row = static_cast<std::size_t>(y - layer.bounds.y);
        const std::uint32_t* picture = layer.picture.data() + row * static_cast<std::size_t>(layer.bounds.w) + x;
        std::uint32_t* out = static_cast<std::uint32_t*>(frame_->pixels) + y * (frame_->pitch / 4) + area.x;
        if (layer.behindRows.empty()) {
            blend.RowInPlace(picture, out, area.w);
            continue;
        }
        const BehindRow& behind = layer.behindRows[row];
        if (behind.plain) {
            blend.RowOverColour(picture, layer.behind[behind.at], out, area.w);
        } else {
            blend.Row(picture, layer.behind.data() + behind.at + x, out, area.w);
        }
    }
}

std::vector<SDL_Rect> Renderer::Uncovered(const SDL_Rect& region) const {
    std::vector<SDL_Rect> parts{region};
    const auto& items = drawing_.Items();
    // Each part is drawn with its own clip: not where that would cut a stretched copy (which
    // samples differently when cut) or keep a layer from taking its pictures whole.
    for (const DrawItem& item : items) {
        if (item.stretched && SDL_HasIntersection(&item.bounds, &region)) return parts;
    }
    for (const auto& [group, layer] : layers_) {
        if (layer.used && layer.stale) return parts;
    }
    for (std::size_t i = unchangedFrom_; i < items.size(); ++i) {
        const DrawItem& cover = items[i];
        const SDL_FRect& to = cover.to;
        const bool whole = to.x == std::floor(to.x) && to.y == std::floor(to.y) && to.w == std::floor(to.w) &&
                           to.h == std::floor(to.h);
        if (cover.kind != DrawItem::Kind::Fill || cover.blend != SDL_BLENDMODE_NONE || !whole) continue;
        const SDL_Rect covered{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                               static_cast<int>(to.h)};
        std::vector<SDL_Rect> left;
        for (const SDL_Rect& part : parts) {
            SDL_Rect hidden{};
            if (!SDL_IntersectRect(&part, &covered, &hidden)) {
                left.push_back(part);
                continue;
            }
            // What is left of the part: the bands above and below the covered rows, then the
            // pieces beside it in those rows.
            const int top = hidden.y;
            const int bottom = hidden.y + hidden.h;
            const SDL_Rect bands[] = {{part.x, part.y, part.w, top - part.y},
                                      {part.x, bottom, part.w, part.y + part.h - bottom},
                                      {part.x, top, hidden.x - part.x, hidden.h},
                                      {hidden.x + hidden.w, top, part.x + part.w - hidden.x - hidden.w, hidden.h}};
            for (const SDL_Rect& band : bands) {
                if (band.w > 0 && band.h > 0) left.push_back(band);
            }
        }
        parts = std::move(left);
    }
    return parts;
}

void Renderer::Paint(const SDL_Rect& region) {
    SDL_RenderSetClipRect(renderer_, &region);
    // A layer the renderer blends itself sets every pixel it covers from its pictures: when it
    // covers the whole region, nothing behind it need be drawn.
    std::optional<std::size_t> first;
    const auto& items = drawing_.Items();
    for (std::size_t i = items.size(); frame_ && !first && i-- > 0;) {
        if (items[i].kind != DrawItem::Kind::Layer || !Inside(region, items[i].bounds)) continue;
        const Layer* layer = LayerOf(items[i]);
        if (layer && !layer->stale && !layer->behindRows.empty()) first = i;
    }
    if (!first) FillBlack(region);
    PaintItems(drawing_, region, first.value_or(0));
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::FillBlack(const SDL_Rect& region) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &region);
}

void Renderer::PaintItems(const DrawList& list, const SDL_Rect& region, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < std::min(end, list.Items().size()); ++i) {
        const DrawItem& item = list.Items()[i];
        if (!SDL_HasIntersection(&item.bounds, &region)) continue;
        const SDL_Color c = item.color;
        SDL_Texture* texture = item.pixels.texture;
        switch (item.kind) {
            case DrawItem::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, item.blend);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &item.to);
                break;
            case DrawItem::Kind::Copy: {
                SDL_Rect from = item.from;
                SDL_FRect to = item.to;
                if (item.pixels.plainRows && !ClipPlainRows(from, to, region)) break;
                SDL_SetTextureBlendMode(texture, item.blend);
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopyF(renderer_, texture, &from, &to);
                break;
            }
            case DrawItem::Kind::Geometry:
                // Vertex colours carry the tint; the picture's own settings are left plain.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                if (texture) {
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(texture, 255);
                }
                SDL_RenderGeometry(renderer_, texture, list.Vertices().data() + item.firstVertex, item.vertexCount,
                                   list.Indices().data() + item.firstIndex, item.indexCount);
                break;
            case DrawItem::Kind::Layer:
                if (Layer* layer = frame_ ? LayerOf(item) : nullptr) BlendLayer(*layer, region, i);
                break;
        }
    }
}

void Renderer::AddCopy(const TexturePixels& pixels, const SDL_Rect& from, const SDL_FRect& to, SDL_Color tint) {
    // Where the renderer would stretch on every frame, stretch once; copies land on whole pixels.
    const int width = static_cast<int>(to.w);
    const int height = static_cast<int>(to.h);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (software_ && (width != from.w || height != from.h) && width > 0 && height > 0 &&
        SDL_GetTextureScaleMode(pixels.texture, &mode) == 0 && mode == SDL_ScaleModeLinear) {
        // A gradient of plain rows is stretched down only, and that narrow strip copied across
        // (its columns are the same, so picking the nearest is filtering): a full-screen
        // background then holds a strip, not a screenful of pixels.
        if (pixels.plainRows && width != from.w && height != from.h) {
            TexturePixels strip = stretches_.Get(pixels, from, from.w, height);
            if (strip.texture) {
                SDL_SetTextureScaleMode(strip.texture, SDL_ScaleModeNearest);
                strip.plainRows = true;
                list_->AddCopy(strip, {0, 0, from.w, height},
                                 {to.x, to.y, static_cast<float>(width), static_cast<float>(height)}, tint);
                return;
            }
        }
        const TexturePixels stretched = stretches_.Get(pixels, from, width, height);
        if (stretched.texture) {
            list_->AddCopy(stretched, {0, 0, width, height},
                             {to.x, to.y, static_cast<float>(width), static_cast<float>(height)}, tint);
            return;
        }
    }
    list_->AddCopy(pixels, from, to, tint);
}

void Renderer::DrawImage(const engine::Image& image, const engine::Affine2D& toPixels, float pixelScale) {
    const engine::Color color = image.DrawColor(layerGroup_);
    const engine::Rect content = image.ContentRect(image.GetRectTransform()->LocalRect());
    Fill fill;
    fill.uvFrom = content;
    if (const auto& sprite = image.GetSprite()) {
        // A material's effect is drawn into a picture of the sprite's own, shown whole.
        const auto effect = image.GetMaterial() ? effects_.Get(*sprite, *image.GetMaterial()) : nullptr;
        fill.pixels = textures_.Get(effect ? effect : sprite->GetTexture());
        if (!fill.pixels.texture) return;
        fill.uvTo = effect ? engine::Rect{0, 0, 1, 1} : SpriteUv(*sprite);
    }
    std::vector<engine::Vector2> shape = image.FillShape();
    if (shape.empty()) return;
    for (auto& p : shape) p = {content.x + p.x * content.width, content.y + p.y * content.height};

    const bool radial = image.GetFillMethod() == engine::Image::FillMethod::Radial360;
    const float scale = std::sqrt(std::abs(toPixels.Determinant()));
    const bool upright = toPixels.b == 0.0f && toPixels.c == 0.0f && toPixels.a > 0.0f && toPixels.d > 0.0f;
    if (!radial && !fill.pixels.texture && upright && image.CornerRadius() > 0.0f) {
        const engine::Rect bounds = Bounds(shape);
        const engine::Vector2 min = toPixels.Apply(bounds.Min());
        const engine::Vector2 max = toPixels.Apply(bounds.Max());
        DrawRoundedRect({min.x, min.y, max.x - min.x, max.y - min.y}, image.CornerRadius() * scale,
                        ToSdl(color, color.a));
        return;
    }
    if (!radial && image.CornerRadius() > 0.0f) {
        // A bar filled part way keeps its round ends: the filled rectangle is rounded itself.
        shape = Shapes::RoundedRect(Bounds(shape), image.CornerRadius(),
                                    Shapes::CornerSegments(image.CornerRadius() * scale));
    }
    fill.outline = std::move(shape);
    // Soft edges where an edge is curved or turned; axis-aligned rectangles stay exact.
    const bool turned = std::abs(toPixels.b) > 1e-4f || std::abs(toPixels.c) > 1e-4f;
    fill.softEdges = !radial && (image.CornerRadius() * pixelScale > 0.5f || turned);
    DrawFill(fill, toPixels, color);
}

void Renderer::DrawRawImage(const engine::RawImage& image, const engine::Affine2D& toPixels) {
    Fill fill;
    fill.pixels = textures_.Get(image.GetTexture());
    if (!fill.pixels.texture) return;
    const engine::Rect box = image.GetRectTransform()->LocalRect();
    fill.outline = Shapes::RoundedRect(box, 0.0f, 0);
    fill.uvFrom = box;
    fill.uvTo = image.UvRect();
    DrawFill(fill, toPixels, image.DrawColor(layerGroup_));
}

void Renderer::DrawText(const engine::Text& text, const engine::Affine2D& toPixels, float pixelScale) {
    const engine::Color color = text.DrawColor(layerGroup_);
    if (color.a <= 0.0f || text.GetText().empty()) return;
    const engine::Rect box = text.GetRectTransform()->LocalRect();
    using A = engine::Text::Alignment;
    const A alignment = text.GetAlignment();
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower

    TextStyle style;
    style.pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.DrawnFontSize()) * pixelScale)));
    style.bold = text.Bold();
    style.wrapWidth = text.Wrap() ? std::max(1, static_cast<int>(box.width * pixelScale)) : 0;
    style.align = column == 0   ? TextStyle::Align::Left
                  : column == 1 ? TextStyle::Align::Center
                                : TextStyle::Align::Right;
    style.color = ToSdl(color, 1.0f);
    const TextRenderer::Rendered* rendered = FittedText(text, style, box, pixelScale);
    if (!rendered) return;

    const engine::Vector2 size{static_cast<float>(rendered->width) / pixelScale,
                               static_cast<float>(rendered->height) / pixelScale};
    const float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(column);
    const float y = box.y + (box.height - size.y) * 0.5f * static_cast<float>(row);
    Fill fill;
    fill.pixels = rendered->pixels;
    fill.outline = Shapes::RoundedRect({x, y, size.x, size.y}, 0.0f, 0);
    fill.uvFrom = {x, y, size.x, size.y};
    // The colour is in the texture (emoji keep theirs); only the alpha is left to apply.
    DrawFill(fill, toPixels, {1.0f, 1.0f, 1.0f, color.a});
}

const TextRenderer::Rendered* Renderer::FittedText(const engine::Text& text, TextStyle& style, const engine::Rect& box,
                                                   float pixelScale) {
    // Every label keeps inside its box (larger text, a longer translation, a long film title): it
    // shrinks, and one of a single line then breaks into two, rather than running over what lies
    // beside it. A word is never broken.
    const int boxWidth = std::max(1, static_cast<int>(box.width * pixelScale + 1.0f));
    const int boxHeight = std::max(1, static_cast<int>(box.height * pixelScale + 1.0f));
    const int minPixels = static_cast<int>(std::lround(static_cast<float>(style.pixels) * MinTextScale));
    style = texts_.Fit(text.GetText(), style, boxWidth, boxHeight, minPixels, FittedLines);
    return texts_.Render(text.GetText(), style);
}

void Renderer::DrawFill(const Fill& fill, const engine::Affine2D& toPixels, engine::Color color) {
    if (color.a <= 0.0f || fill.outline.size() < 3) return;
    const SDL_Color solid = ToSdl(color, color.a);
    const SDL_Color clear = ToSdl(color, 0.0f);
    vertices_.clear();
    indices_.clear();
    const auto vertex = [&](engine::Vector2 pixel, engine::Vector2 uv, SDL_Color c) {
        vertices_.push_back({{pixel.x, pixel.y}, c, {uv.x, uv.y}});
    };

    if (DrawAxisAligned(fill, toPixels, solid)) return;
    const std::size_t n = fill.outline.size();
    std::vector<engine::Vector2> pixels(n);
    std::vector<engine::Vector2> uvs(n);
    for (std::size_t i = 0; i < n; ++i) {
        pixels[i] = toPixels.Apply(fill.outline[i]);
        uvs[i] = Uv(fill.outline[i], fill.uvFrom, fill.uvTo);
    }
    // A fan around the first vertex: outlines are convex, or fans around their centre (radial fills).
    const std::vector<engine::Vector2> inner = fill.softEdges ? Shapes::Grow(pixels, -0.5f) : pixels;
    for (std::size_t i = 0; i < n; ++i) vertex(inner[i], uvs[i], solid);
    const int count = static_cast<int>(n);
    for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    if (fill.softEdges) {
        // A one-pixel ring fading to clear smooths the edge.
        const std::vector<engine::Vector2> outer = Shapes::Grow(pixels, 0.5f);
        for (std::size_t i = 0; i < n; ++i) vertex(outer[i], uvs[i], clear);
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            indices_.insert(indices_.end(), {i, count + i, count + j, i, count + j, j});
        }
    }
    list_->AddGeometry(fill.pixels, vertices_, indices_);
}

bool Renderer::DrawAxisAligned(const Fill& fill, const engine::Affine2D& toPixels, SDL_Color color) {
    // Upright rectangles take the renderer's copy and fill paths, far cheaper than triangles.
    if (fill.softEdges || fill.outline.size() != 4 || toPixels.b != 0.0f || toPixels.c != 0.0f || toPixels.a <= 0.0f ||
        toPixels.d <= 0.0f)
        return false;
    const engine::Vector2 min = toPixels.Apply(fill.outline[0]);
    const engine::Vector2 max = toPixels.Apply(fill.outline[2]);
    const SDL_FRect to{min.x, min.y, max.x - min.x, max.y - min.y};
    if (!fill.pixels.texture) {
        list_->AddFill(to, color);
        return true;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(fill.pixels.texture, nullptr, nullptr, &width, &height);
    const engine::Vector2 uvMin = Uv(fill.outline[0], fill.uvFrom, fill.uvTo);
    const engine::Vector2 uvMax = Uv(fill.outline[2], fill.uvFrom, fill.uvTo);
    const SDL_Rect from{static_cast<int>(std::lround(uvMin.x * static_cast<float>(width))),
                        static_cast<int>(std::lround(uvMin.y * static_cast<float>(height))),
                        static_cast<int>(std::lround((uvMax.x - uvMin.x) * static_cast<float>(width))),
                        static_cast<int>(std::lround((uvMax.y - uvMin.y) * static_cast<float>(height)))};
    AddCopy(fill.pixels, from, to, color);
    return true;
}

void Renderer::DrawRoundedRect(const engine::Rect& pixels, float radius, SDL_Color color) {
    if (color.a == 0) return;
    // Whole pixels, so the pieces meet without gaps or double-blended seams.
    const int x0 = static_cast<int>(std::lround(pixels.x));
    const int y0 = static_cast<int>(std::lround(pixels.y));
    const int x1 = static_cast<int>(std::lround(pixels.x + pixels.width));
    const int y1 = static_cast<int>(std::lround(pixels.y + pixels.height));
    const int r = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(x1 - x0, y1 - y0) / 2);
    const auto f = [](int x, int y, int w, int h) {
        return SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    };
    for (const SDL_FRect& band : {f(x0 + r, y0, x1 - x0 - 2 * r, r), f(x0, y0 + r, x1 - x0, y1 - y0 - 2 * r),
                                  f(x0 + r, y1 - r, x1 - x0 - 2 * r, r)}) {
        list_->AddFill(band, color);
    }
    const TexturePixels disc = r > 0 ? Disc(r) : TexturePixels{};
    if (!disc.texture) return;
    const SDL_Rect corners[4][2] = {{{0, 0, r, r}, {x0, y0, r, r}},
                                    {{r, 0, r, r}, {x1 - r, y0, r, r}},
                                    {{r, r, r, r}, {x1 - r, y1 - r, r, r}},
                                    {{0, r, r, r}, {x0, y1 - r, r, r}}};
    for (const auto& [from, to] : corners) list_->AddCopy(disc, from, f(to.x, to.y, to.w, to.h), color);
}

TexturePixels Renderer::Disc(int radius) {
    if (const OwnedDisc* kept = discs_.Find(radius)) return kept->pixels;
    // A white disc whose edge pixels are as opaque as the part of them the circle covers, made a
    // band of rows at a time: a big disc is then never held twice.
    const int size = 2 * radius;
    SdlTexture owned(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size));
    SDL_Texture* disc = owned.get();
    if (disc) {
        const int bandRows = std::clamp(DiscBandPixels / size, 1, size);
        std::vector<engine::Color32> band(static_cast<std::size_t>(bandRows) * static_cast<std::size_t>(size));
        for (int top = 0; top < size; top += bandRows) {
            const int rows = std::min(bandRows, size - top);
            for (int y = top; y < top + rows; ++y) {
                for (int x = 0; x < size; ++x) {
                    const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(radius);
                    const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(radius);
                    const float cover = std::clamp(static_cast<float>(radius) - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
                    band[static_cast<std::size_t>((y - top) * size + x)] = {
                        255, 255, 255, static_cast<std::uint8_t>(std::lround(cover * 255.0f))};
                }
            }
            const SDL_Rect rect{0, top, size, rows};
            SDL_UpdateTexture(disc, &rect, band.data(), size * 4);
        }
        SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
    }
    const TexturePixels made{disc, serials_.Next(), false};
    discs_.Add(radius, OwnedDisc{std::move(owned), made},
               static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * sizeof(engine::Color32));
    return made;
}

}  // namespace app
