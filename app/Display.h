#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/SdlTexture.h"
#include "engine/graphics/Rect.h"
#include "engine/platform/Platform.h"
#include "engine/util/Vector2.h"

namespace app {

/// Where frames are drawn: a resizable window, or (headless) an offscreen surface. Frames are
/// always drawn by SDL's software renderer, so a window shows the same pixels as a headless game.
/// In a window each frame is drawn into a picture of the letterboxed viewport's size (so the last
/// drawn frame can be read back at any time for a screen capture, and the bars stay black); the
/// part of it that changed is copied into one texture of the window's own renderer, which shows it.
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

    /// What frames are drawn with (the software renderer), and the textures they use are made for.
    SDL_Renderer* Renderer() const { return renderer_; }
    /// Offscreen: the surface frames are drawn into (the renderer's target throughout); null for
    /// a window.
    SDL_Surface* FrameSurface() const { return window_ ? nullptr : surface_; }
    bool IsWindow() const { return window_ != nullptr; }
    /// The window (null headless).
    SDL_Window* Window() const { return window_; }
    /// Showing a frame waits for the screen's refresh.
    bool PresentsWithVsync() const;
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
    /// Shows the frame (window) and keeps it for ReadFrame. `changed`, when given, is the only part
    /// of the frame that differs from the one shown last.
    void EndFrame(const SDL_Rect* changed = nullptr);
    /// The last drawn frame, RGBA rows from the top; empty before the first frame.
    engine::ScreenPixels ReadFrame() const;

private:
    Display() = default;
    bool MakeFrameTexture(int width, int height);
    /// Copies the part of the frame that changed into the texture the window shows.
    void CopyToShown(const SDL_Rect* changed);
    /// Notes that the window's renderer lost its textures (a device reset, say).
    static int WatchResets(void* display, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    /// What the software renderer draws into: headless, the frame; in a window, a pixel that is
    /// never drawn (frames go into frame_).
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;   ///< the software renderer
    SDL_Renderer* presenter_ = nullptr;  ///< window: the window's own renderer
    SdlTexture frame_;                   ///< window: the frame picture, a target of renderer_
    SdlTexture shown_;                   ///< window: its copy on presenter_, drawn into the viewport
    SDL_Rect viewportPixels_{};
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool drawn_ = false;
    bool shownStale_ = true;  ///< shown_ must take the whole frame
    bool shownLost_ = false;  ///< the window's renderer lost shown_ (a device reset, say)
};

}  // namespace app
