#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "app/FontCache.h"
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
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, FontCache& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws every graphic of the loaded scenes; `framePixels` is the size of the frame that
    /// shows the whole logical screen.
    void Draw(const engine::SceneManager& scenes, engine::Vector2 logicalSize, engine::Vector2 framePixels);

    TextureCache& Textures() { return textures_; }
    TextRenderer& Texts() { return texts_; }

private:
    /// A filled outline in local space, mapped to pixels by `toPixels`; `uv` maps local points to
    /// texture coordinates. Soft edges need a convex outline.
    struct Fill {
        std::vector<engine::Vector2> outline;
        SDL_Texture* texture = nullptr;
        engine::Rect uvFrom;  ///< the local rectangle the texture's `uvTo` part covers
        engine::Rect uvTo{0, 0, 1, 1};
        bool softEdges = false;
    };

    void DrawImage(const engine::Image& image, const engine::Affine2D& toPixels, float pixelScale);
    void DrawRawImage(const engine::RawImage& image, const engine::Affine2D& toPixels);
    void DrawText(const engine::Text& text, const engine::Affine2D& toPixels, float pixelScale);
    void DrawFill(const Fill& fill, const engine::Affine2D& toPixels, engine::Color color);
    /// Draws an upright rectangle with a plain copy or fill; false when the fill is not one.
    bool DrawAxisAligned(const Fill& fill, const engine::Affine2D& toPixels, SDL_Color color);
    /// An upright plain-coloured rounded rectangle: filled bands and four corners of a smooth disc,
    /// which every renderer copies quickly (the software one fills big triangles slowly).
    void DrawRoundedRect(const engine::Rect& pixels, float radius, SDL_Color color);
    /// The disc of a corner radius in pixels, made once.
    SDL_Texture* Disc(int radius);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer texts_;
    std::map<int, SDL_Texture*> discs_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace app
