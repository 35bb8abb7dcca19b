#pragma once

#include <SDL.h>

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
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, FontCache& fonts);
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

    /// Draws the calls of `drawing_` that touch `region` (frame pixels), over black.
    void Paint(const SDL_Rect& region);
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
    static constexpr std::size_t DiscBudgetBytes = std::size_t{1} << 20;
    DrawCache<int, OwnedDisc> discs_{DiscBudgetBytes, 120};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    DrawList drawing_;  ///< this frame's calls
    DrawList drawn_;    ///< the last frame's
    std::optional<SDL_Rect> lastRedrawn_;
};

}  // namespace app
