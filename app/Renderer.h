#pragma once

#include <SDL.h>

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

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace app
