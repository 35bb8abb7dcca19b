#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/SdlTexture.h"
#include "engine/graphics/Rect.h"
#include "engine/platform/Platform.h"
#include "engine/util/Vector2.h"

namespace app {

/// Where frames are drawn: a resizable window, or (headless) an offscreen surface drawn by SDL's
/// software renderer. Each frame is drawn into a picture of the letterboxed viewport's size, so
/// the last drawn frame can be read back at any time (screen capture) and the bars stay black.
class Display {
public:
    /// A portrait window sized to fit the desktop; null (with a message) when it cannot open.
    static std::unique_ptr<Display> OpenWindow(const std::string& title, engine::Vector2 logicalSize,
                                               std::string& error);
    /// An offscreen frame of exactly the logical size.
    static std::unique_ptr<Display> OpenOffscreen(engine::Vector2 logicalSize, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    bool IsWindow() const { return window_ != nullptr; }
    /// The window's size in window coordinates, as mouse and touch events report them.
    engine::Vector2 WindowSize() const;

    struct Frame {
        engine::Vector2 pixels;  ///< its size
        /// It still holds the last frame drawn (same size, not lost by the renderer), so a frame
        /// that shows the same can be left as it is.
        bool kept = false;
    };
    /// Makes the frame picture the drawing target, sized for the window's current viewport. Its
    /// pixels are left as they are: the caller draws all of them unless the frame was kept.
    Frame BeginFrame(const engine::Rect& viewportInWindow);
    /// BeginFrame in two steps: the frame sized for the viewport, then made the drawing target
    /// (left out when nothing is drawn).
    Frame PrepareFrame(const engine::Rect& viewportInWindow);
    void TargetFrame();
    /// Shows the frame (window) and keeps it for ReadFrame.
    void EndFrame();
    /// The last drawn frame, RGBA rows from the top; empty before the first frame.
    engine::ScreenPixels ReadFrame() const;

private:
    Display() = default;
    bool MakeFrameTexture(int width, int height);
    /// Notes that the renderer lost the pictures it drew into (a device reset, say).
    static int WatchResets(void* display, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  ///< headless: what the software renderer draws into
    SDL_Renderer* renderer_ = nullptr;
    SdlTexture frame_;  ///< window: the frame picture, copied into the viewport
    SDL_Rect viewportPixels_{};
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool drawn_ = false;
    bool lost_ = false;  ///< the frame picture's pixels are gone
};

}  // namespace app
