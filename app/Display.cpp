/*
 * Keeps the picture of the current frame and shows it. Offscreen, a software renderer draws
 * straight into a surface. With a window, it draws into the texture frame_, CopyToShown carries
 * the changed part to a texture of the window's own renderer, and EndFrame presents that. A frame
 * goes through PrepareFrame, TargetFrame, the drawing and EndFrame, in that order; BeginFrame
 * joins the first two. The picture survives between frames of the same size, so a caller told that
 * it was kept may redraw only a part.
 */
#include "app/Display.h"

#include <algorithm>
#include <cmath>

namespace app {

// On a failed return the destructor frees whatever was already made, skipping handles that are
// still null.
std::unique_ptr<Display> Display::OpenWindow(const std::string& title, engine::Vector2 logicalSize,
                                             std::string& error) {
    std::unique_ptr<Display> display(new Display());
    // The window starts at the logical size, shrunk to fit the desktop's height when needed.
    SDL_Rect usable{0, 0, static_cast<int>(logicalSize.x), static_cast<int>(logicalSize.y)};
    SDL_GetDisplayUsableBounds(0, &usable);
    // One factor for both sides keeps the proportions, and it never enlarges. A logical size of
    // 1000 by 1840 with 1000 usable rows gives 920 / 1840 = 0.5, a window of 500 by 920.
    const float fit = std::min(1.0f, 0.92f * static_cast<float>(usable.h) / logicalSize.y);
    const int width = std::max(1, static_cast<int>(std::lround(logicalSize.x * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(logicalSize.y * fit)));
    display->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!display->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(display->window_, 180, 320);
    // The window's renderer only shows finished frames: one texture, copied one to one into the
    // viewport. Without an accelerated one, the software renderer shows them.
    display->presenter_ =
        SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Vsync is not asked for here; App learns that from PresentsWithVsync and paces the frames
    // itself.
    if (!display->presenter_) display->presenter_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!display->presenter_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    // Frames are drawn into a picture of the renderer's own (see MakeFrameTexture), never into
    // this surface.
    display->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    // A missing surface leaves renderer_ null, so the check below covers both failures.
    if (display->surface_) display->renderer_ = SDL_CreateSoftwareRenderer(display->surface_);
    if (!display->renderer_) {
        error = std::string("cannot draw frames: ") + SDL_GetError();
        return nullptr;
    }
    // The watch holds a bare pointer to this object, so the destructor has to remove it. Handing
    // on the unique_ptr does not move the object.
    SDL_AddEventWatch(WatchResets, display.get());
    return display;
}

// window_ stays null here, and that is how the other methods recognise an offscreen display.
std::unique_ptr<Display> Display::OpenOffscreen(engine::Vector2 logicalSize, std::string& error) {
    std::unique_ptr<Display> display(new Display());
    const int width = static_cast<int>(logicalSize.x);
    const int height = static_cast<int>(logicalSize.y);
    display->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (display->surface_) display->renderer_ = SDL_CreateSoftwareRenderer(display->surface_);
    if (!display->renderer_) {
        error = std::string("cannot draw offscreen: ") + SDL_GetError();
        return nullptr;
    }
    return display;
}

// Only sets a flag, as it runs inside SDL's event delivery; the next CopyToShown makes the new
// texture. SDL ignores the result of a watch.
int Display::WatchResets(void* display, SDL_Event* event) {
    // Only the window's renderer can lose its textures; the frame itself is the software
    // renderer's and stays.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<Display*>(display)->shownLost_ = true;
    return 0;
}

Display::~Display() {
    // Goes first, so that no event reaches an object being taken apart. Offscreen no watch was
    // added and this does nothing.
    SDL_DelEventWatch(WatchResets, this);
    frame_.reset();  // before the renderers that made them
    shown_.reset();
    // The renderers go before the surface and the window they draw into.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (presenter_) SDL_DestroyRenderer(presenter_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// Window coordinates, not pixels, when there is a window; PrepareFrame converts between them.
engine::Vector2 Display::WindowSize() const {
    if (!window_) return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Asks what the renderer really got, since vsync requested at creation may not be granted. False
// offscreen, where there is no presenter.
bool Display::PresentsWithVsync() const {
    SDL_RendererInfo info{};
    return presenter_ && SDL_GetRendererInfo(presenter_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool Display::MakeFrameTexture(int width, int height) {
    // Reusing the texture is what keeps the last picture for a partial redraw.
    if (frame_ && width == frameWidth_ && height == frameHeight_) return true;
    frame_.reset();
    // The shown texture has the frame's size, so it goes too. Clearing drawn_ makes PrepareFrame
    // report nothing kept and ReadFrame return nothing until a new frame has ended.
    shown_.reset();
    drawn_ = false;
    frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    frameWidth_ = width;
    frameHeight_ = height;
    return frame_ != nullptr;
}

// A null `changed` means the whole frame; an empty rectangle means nothing new, and the texture
// stays as it is.
void Display::CopyToShown(const SDL_Rect* changed) {
    if (!shown_ || shownLost_) {
        shownLost_ = false;
        shown_.reset(SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frameWidth_,
                                       frameHeight_));
        if (!shown_) return;
        // The screen is opaque: the frame's colours are shown as they are (as ReadFrame gives
        // them), one to one.
        SDL_SetTextureBlendMode(shown_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(shown_.get(), SDL_ScaleModeNearest);
        // A new texture holds no picture yet, so the whole frame is copied whatever `changed`
        // says.
        shownStale_ = true;
    }
    const SDL_Rect whole{0, 0, frameWidth_, frameHeight_};
    SDL_Rect part = whole;
    // Clips the change to the frame: in a 100 by 100 frame, a 20 by 20 change at (90, 90) becomes
    // 10 by 10. When the texture is stale or `changed` is null, the test stops early and `part`
    // stays whole.
    if (!shownStale_ && changed && !SDL_IntersectRect(changed, &whole, &part)) return;  // nothing new
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(shown_.get(), &part, &pixels, &pitch) != 0) return;
    // Pixels are read from the current target, so the frame is made the target for the read and
    // the caller's target is put back.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    // Reads straight into the locked memory, without a buffer between. A failed read leaves the
    // texture stale, so the next call copies the whole frame.
    shownStale_ = SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_RGBA32, pixels, pitch) != 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_UnlockTexture(shown_.get());
}

// App::Draw takes the two steps separately, to switch the target only when there is something to
// draw.
Display::Frame Display::BeginFrame(const engine::Rect& viewportInWindow) {
    const Frame frame = PrepareFrame(viewportInWindow);
    TargetFrame();
    return frame;
}

void Display::TargetFrame() {
    // Offscreen the surface already is the renderer's default target.
    if (window_) SDL_SetRenderTarget(renderer_, frame_.get());
}

Display::Frame Display::PrepareFrame(const engine::Rect& viewportInWindow) {
    if (!window_) {
        frameWidth_ = surface_->w;
        frameHeight_ = surface_->h;
        viewportPixels_ = {0, 0, frameWidth_, frameHeight_};
    } else {
        // Window coordinates and pixels differ on high-density screens.
        int outputW = 0;
        int outputH = 0;
        SDL_GetRendererOutputSize(presenter_, &outputW, &outputH);
        const engine::Vector2 window = WindowSize();
        // A window 400 wide with 800 output pixels gives a scale of 2, so a viewport at x 10, 380
        // wide, becomes 20 and 760. A window without size falls back to 1, avoiding a division by
        // zero.
        const float sx = window.x > 0 ? static_cast<float>(outputW) / window.x : 1.0f;
        const float sy = window.y > 0 ? static_cast<float>(outputH) / window.y : 1.0f;
        // Width and height stay at least 1, because a texture cannot have an empty side.
        viewportPixels_ = {static_cast<int>(std::lround(viewportInWindow.x * sx)),
                           static_cast<int>(std::lround(viewportInWindow.y * sy)),
                           std::max(1, static_cast<int>(std::lround(viewportInWindow.width * sx))),
                           std::max(1, static_cast<int>(std::lround(viewportInWindow.height * sy)))};
        MakeFrameTexture(viewportPixels_.w, viewportPixels_.h);
    }
    // Read only after MakeFrameTexture, which clears drawn_ when the size changes.
    const bool kept = drawn_;
    return {{static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)}, kept};
}

void Display::EndFrame(const SDL_Rect* changed) {
    drawn_ = true;
    if (!window_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    CopyToShown(changed);
    // The back buffer's content is not defined after a present, so everything is cleared each
    // time; the area around the viewport turns black.
    SDL_SetRenderDrawColor(presenter_, 0, 0, 0, 255);
    SDL_RenderClear(presenter_);
    SDL_RenderCopy(presenter_, shown_.get(), nullptr, &viewportPixels_);
    SDL_RenderPresent(presenter_);
}

engine::ScreenPixels Display::ReadFrame() const {
    engine::ScreenPixels pixels;
    if (!drawn_) return pixels;
    // The target is put back at the end, so a read does not redirect drawing that follows.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (window_) SDL_SetRenderTarget(renderer_, frame_.get());
    pixels.width = frameWidth_;
    pixels.height = frameHeight_;
    pixels.rgba.resize(static_cast<std::size_t>(frameWidth_) * static_cast<std::size_t>(frameHeight_) * 4);
    // Rows are packed at four bytes a pixel. On failure the result becomes empty and the loop
    // below has nothing to do.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), frameWidth_ * 4) != 0)
        pixels = {};
    // The screen is opaque; blending leaves the frame's alpha a little under full in places.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    if (window_) SDL_SetRenderTarget(renderer_, previous);
    return pixels;
}

}  // namespace app
