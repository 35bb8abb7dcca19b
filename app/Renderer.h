#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/DrawCache.h"
#include "app/DrawList.h"
#include "app/EffectCache.h"
#include "app/FontCache.h"
#include "app/SdlTexture.h"
#include "app/StretchCache.h"
#include "app/TextRenderer.h"
#include "app/TextureCache.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Rect.h"
#include "engine/util/Affine2D.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace app {

/// Draws the UI model into the current frame, back to front in UIDrawOrder: images (sprite or
/// plain colour, fill amount, rounded corners with soft edges), raw images and labels, each with
/// the alpha of its UI groups, turned and scaled as their RectTransforms are.
///
/// Each frame first lists its drawing calls, which is cheap, and compares the list with the last
/// frame's: most frames of a quiz show what the last one showed, and then nothing is drawn at
/// all; otherwise only the part of the frame the changed calls cover is drawn again.
///
/// A UI group that fades (see CanvasGroup::FadingLayer) is drawn as one: the part of the frame it
/// covers is drawn with the group at full alpha into a picture of its own, its layer, which the
/// frame blends over what lies behind the group with the group's alpha. The layer is drawn again
/// only when what it shows changes: a fade that changes nothing but the alpha blends the same
/// picture every frame. A group that changes while it fades (it grows as it fades in, say) has its
/// graphics blended one by one instead until the fade is over, which costs less than a new picture
/// every frame. A picture is freed as soon as its group's fade is over (the group back at full
/// alpha, held at none, or no longer drawn), and the pictures together never hold more than one
/// screenful: a group that would need more is blended graphic by graphic.
///
/// Drawing into a frame whose pixels it can reach (offscreen), the renderer blends a layer itself,
/// the same pixels the software renderer's blend gives, several times faster: the picture is the
/// group drawn in place over the frame. Where what lies behind the group takes little to keep (a
/// gradient of plain rows, as behind a level), the renderer keeps that too, so a frame that
/// changes only the group's alpha blends the two and draws nothing that lies behind the group.
class Renderer {
public:
    /// `frame`: the surface `renderer` draws into, when it is one the caller owns (offscreen);
    /// null when frames go to a window.
    Renderer(SDL_Renderer* renderer, FontCache& fonts, SDL_Surface* frame = nullptr);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws every graphic of the loaded scenes; `framePixels` is the size of the frame that
    /// shows the whole logical screen. `frameKept`: the frame still holds what the last Draw
    /// drew, so only what changed since is drawn (otherwise all of it).
    void Draw(const engine::SceneManager& scenes, engine::Vector2 logicalSize, engine::Vector2 framePixels,
              bool frameKept);
    /// Draw in two steps, so the frame need not even be made the target when nothing changed:
    /// List makes this frame's list and says whether any pixels are to be drawn again; Finish
    /// draws them (into the current target) and ends the frame.
    bool List(const engine::SceneManager& scenes, engine::Vector2 logicalSize, engine::Vector2 framePixels,
              bool frameKept);
    void Finish();
    /// The pixels the last Draw drew again; none when the frame was left as it was.
    const std::optional<SDL_Rect>& LastRedrawn() const { return lastRedrawn_; }

    TextureCache& Textures() { return textures_; }
    TextRenderer& Texts() { return texts_; }
    EffectCache& Effects() { return effects_; }
    /// The bytes the fading groups' pictures hold now: none once every fade is over.
    std::size_t LayerBytes() const;

private:
    /// A filled outline in local space, mapped to pixels by `toPixels`; `uv` maps local points to
    /// texture coordinates. Soft edges need a convex outline.
    struct Fill {
        std::vector<engine::Vector2> outline;
        TexturePixels pixels;
        engine::Rect uvFrom;  ///< the local rectangle the texture's `uvTo` part covers
        engine::Rect uvTo{0, 0, 1, 1};
        bool softEdges = false;
    };

    /// A row of the frame behind a group blended by the renderer itself.
    struct BehindRow {
        std::uint32_t at = 0;  ///< its first pixel in `Layer::behind`
        bool plain = false;    ///< one colour: `behind` holds that pixel alone
    };

    /// A fading group's picture (see the class comment).
    struct Layer {
        /// This frame's calls: the ones behind the group that touch it, then the group's (in the
        /// picture's pixels when the picture is a texture).
        DrawList drawing;
        DrawList drawn;     ///< the calls the picture holds
        SDL_Rect bounds{};  ///< the frame pixels the picture covers
        SdlTexture texture;
        TexturePixels pixels;
        std::size_t backdropEnd = 0;   ///< the frame's calls before the group's
        std::size_t behindCalls = 0;   ///< of `drawing`, the ones behind the group
        /// Blended by the renderer itself: the picture's pixels, and the frame's behind the group
        /// row by row when they are kept (no rows: drawn again each frame).
        std::vector<std::uint32_t> picture;
        std::vector<std::uint32_t> behind;
        std::vector<BehindRow> behindRows;
        std::uint8_t alpha = 255;  ///< the group's, for this frame
        bool used = false;         ///< listed this frame
        bool stale = true;         ///< to be drawn again before the frame is
        bool moving = false;       ///< changed while fading: blended graphic by graphic
    };

    /// Starts listing the graphics of `group`, beginning with `first`, into its layer.
    void OpenLayer(const engine::CanvasGroup& group, const engine::Graphic& first);
    /// Ends the layer of `group` and lists the blending of its picture into the frame.
    void CloseLayer(const engine::CanvasGroup& group, const SDL_Rect& frame);
    /// Draws the layer's calls into its picture.
    void DrawLayer(Layer& layer);
    /// Whether the layer holds a picture (a texture, or pixels of its own).
    bool HasPicture(const Layer& layer) const { return layer.texture || !layer.picture.empty(); }
    /// The layer a Layer call of this frame blends; null if none.
    Layer* LayerOf(const DrawItem& item);
    /// Blends a layer, `call` of this frame's list, into the frame where it meets `region` (the
    /// clip), taking its pictures first from what the frame holds behind the group and the group
    /// drawn over that in place.
    void BlendLayer(Layer& layer, const SDL_Rect& region, std::size_t call);
    /// Takes the pictures of `layer`: its bounds in the frame hold what lies behind the group.
    /// When that is not kept, the frame is left holding it again.
    void TakeLayer(Layer& layer, const SDL_Rect& region, std::size_t call);
    /// Frees the layer's picture and the calls it held (its group shows nothing, or is blended
    /// graphic by graphic).
    static void FreeLayer(Layer& layer);
    /// Draws the calls of `drawing_` that touch `region` (frame pixels), over black.
    void Paint(const SDL_Rect& region);
    /// The parts of `region` to draw again: of a kept frame, not what lies under an opaque fill
    /// that, and every call after it, is drawn as in the last frame (its pixels are still right).
    std::vector<SDL_Rect> Uncovered(const SDL_Rect& region) const;
    /// Fills `region` of the current target with black.
    void FillBlack(const SDL_Rect& region);
    /// Draws the calls of `list` from `first` up to `end` that touch `region` of the current target.
    void PaintItems(const DrawList& list, const SDL_Rect& region, std::size_t first = 0,
                    std::size_t end = static_cast<std::size_t>(-1));
    /// A copy of part of a picture; stretched copies take the stretch cache where it pays.
    void AddCopy(const TexturePixels& pixels, const SDL_Rect& from, const SDL_FRect& to, SDL_Color tint);

    void DrawImage(const engine::Image& image, const engine::Affine2D& toPixels, float pixelScale);
    void DrawRawImage(const engine::RawImage& image, const engine::Affine2D& toPixels);
    void DrawText(const engine::Text& text, const engine::Affine2D& toPixels, float pixelScale);
    /// The label laid out at `style`, made smaller and broken into two lines (in `style`) when it
    /// would overflow `box`.
    const TextRenderer::Rendered* FittedText(const engine::Text& text, TextStyle& style, const engine::Rect& box,
                                             float pixelScale);
    void DrawFill(const Fill& fill, const engine::Affine2D& toPixels, engine::Color color);
    /// Draws an upright rectangle with a plain copy or fill; false when the fill is not one.
    bool DrawAxisAligned(const Fill& fill, const engine::Affine2D& toPixels, SDL_Color color);
    /// An upright plain-coloured rounded rectangle: filled bands and four corners of a smooth disc,
    /// which every renderer copies quickly (the software one fills big triangles slowly).
    void DrawRoundedRect(const engine::Rect& pixels, float radius, SDL_Color color);
    /// The disc of a corner radius in pixels, made once and kept while corners of that radius are
    /// drawn (a card that scales in passes through a radius a frame).
    TexturePixels Disc(int radius);

    SDL_Renderer* renderer_;
    /// The frame's pixels, when layers are blended by the renderer itself (null: by SDL).
    SDL_Surface* frame_ = nullptr;
    /// Only a renderer that stretches on the processor gains from stretching once.
    bool software_ = false;
    TextureSerials serials_;
    TextureCache textures_;
    TextRenderer texts_;
    StretchCache stretches_;
    EffectCache effects_;
    struct OwnedDisc {
        SdlTexture texture;
        TexturePixels pixels;  ///< over `texture`
    };
    static constexpr std::size_t DiscBudgetBytes = std::size_t{512} << 10;
    /// Pixels of a disc made at a time (a band of whole rows).
    static constexpr int DiscBandPixels = 16384;
    DrawCache<int, OwnedDisc> discs_{DiscBudgetBytes, 120};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    DrawList drawing_;  ///< this frame's calls
    DrawList drawn_;    ///< the last frame's
    std::map<const engine::CanvasGroup*, Layer> layers_;  ///< the groups fading this frame
    std::vector<const engine::CanvasGroup*> layerOrder_;  ///< their layers, in the order listed
    DrawList composing_;                                  ///< a layer's calls being put together
    DrawList* list_ = &drawing_;                          ///< where the calls being made go
    const engine::CanvasGroup* layerGroup_ = nullptr;     ///< the layer they belong to, if any
    std::optional<SDL_Rect> lastRedrawn_;
    /// This frame's calls from which on all are drawn as in the last frame (none: the frame was
    /// not kept).
    std::size_t unchangedFrom_ = 0;
};

}  // namespace app
