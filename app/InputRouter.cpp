/*
 * Drains SDL's event queue and turns the events into calls on the world and its services, keeping
 * just enough state to pair presses with releases. Mouse and finger input meet in PointerDown,
 * PointerMove and PointerUp, which convert window points to logical ones through the screen's
 * current viewport. Quit, pause and redraw are also kept as flags for the owner to read after
 * Pump. The Push methods work the other way round: they queue SDL events, which have no effect
 * until they are polled.
 */
#include "app/InputRouter.h"

#include "engine/platform/Platform.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UIPointer.h"
#include "engine/ui/UIScreen.h"

namespace app {

void InputRouter::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void InputRouter::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_KEYDOWN:
            // Back ignores key repeat, so holding the key goes back once. Backspace below accepts
            // repeats, so holding it keeps erasing.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                world_.Service<engine::Platform>().PressBack();
            if (event.key.keysym.sym == SDLK_BACKSPACE) world_.Service<engine::TextEntry>().Erase();
            if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL) && !event.key.repeat) {
                auto& typing = world_.Service<engine::TextEntry>();
                if (const auto pasted = typing.ReadClipboard()) typing.Type(*pasted);
            }
            break;
        case SDL_TEXTINPUT:
            world_.Service<engine::TextEntry>().Type(event.text.text);
            break;
        // Touches arrive as fingers; the mouse events SDL makes from them are skipped.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                PointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_FINGERDOWN:
            // The first finger down drives the pointer, and further fingers are ignored until it
            // lifts. A touch that starts on the bars still claims finger_, although PointerDown
            // drops its press.
            if (!finger_) {
                finger_ = event.tfinger.fingerId;
                PointerDown(FingerToWindow(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so motion is skipped while no finger is claimed.
            if (finger_ == event.tfinger.fingerId) PointerMove(FingerToWindow(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger_ == event.tfinger.fingerId) {
                finger_.reset();
                PointerUp(FingerToWindow(event.tfinger.x, event.tfinger.y));
            }
            break;
        default:
            break;
    }
}

void InputRouter::HandleWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        event.event == SDL_WINDOWEVENT_SHOWN || event.event == SDL_WINDOWEVENT_RESTORED ||
        event.event == SDL_WINDOWEVENT_MAXIMIZED)
        windowRedraw_ = true;
    // Separate from the redraw test above because one event can need both: RESTORED asks for a
    // redraw and also ends the pause.
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            world_.SetAppFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            world_.SetAppFocused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(false);
            break;
        default:
            break;
    }
}

// Different events can report the same state, such as MINIMIZED and then HIDDEN, so the world is
// told only when the state flips.
void InputRouter::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world_.SetAppPaused(paused);
}

// SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide is 400.
engine::Vector2 InputRouter::FingerToWindow(float x, float y) const {
    const engine::Vector2 window = display_.WindowSize();
    return {x * window.x, y * window.y};
}

// Points on the bars are converted too, so a drag can leave the game and still be followed. With a
// viewport at x 100 that is 800 wide and a logical width of 1600, window x 500 gives (500 - 100) *
// 1600 / 800 = 800, and x 50 gives -100. An empty viewport would mean dividing by zero, so it
// gives a point outside the screen instead.
engine::Vector2 InputRouter::ToLogical(engine::Vector2 window) const {
    const auto& screen = world_.Service<engine::UIScreen>();
    const engine::Rect view = screen.Viewport(display_.WindowSize());
    if (view.width <= 0.0f || view.height <= 0.0f) return {-1.0f, -1.0f};
    const engine::Vector2 logical = screen.LogicalSize();
    return {(window.x - view.x) * logical.x / view.width, (window.y - view.y) * logical.y / view.height};
}

// The inverse of ToLogical: with the same numbers, logical x 800 gives 100 + 800 * 800 / 1600 =
// 500.
engine::Vector2 InputRouter::LogicalToWindow(engine::Vector2 logical) const {
    const auto& screen = world_.Service<engine::UIScreen>();
    const engine::Rect view = screen.Viewport(display_.WindowSize());
    const engine::Vector2 size = screen.LogicalSize();
    return {view.x + logical.x * view.width / size.x, view.y + logical.y * view.height / size.y};
}

void InputRouter::PointerDown(engine::Vector2 window) {
    // A press on the bars beside the game reaches nothing.
    const auto logical = world_.Service<engine::UIScreen>().WindowToLogical(window, display_.WindowSize());
    if (!logical) return;
    pointerDown_ = true;
    world_.Service<engine::UIPointer>().Down(*logical);
}

void InputRouter::PointerMove(engine::Vector2 window) { world_.Service<engine::UIPointer>().Move(ToLogical(window)); }

void InputRouter::PointerUp(engine::Vector2 window) {
    // A release counts only after a press that reached the game, so one begun on the bars ends
    // silently. If the press was inside and the release is on the bars, Up is still called, so the
    // pointer does not stay down.
    if (!pointerDown_) return;
    pointerDown_ = false;
    world_.Service<engine::UIPointer>().Up(ToLogical(window));
}

// The point is cut to whole pixels, the unit of SDL's mouse events. `which` stays 0 rather than
// SDL_TOUCH_MOUSEID, so Handle does not skip these events as copies of touches.
void InputRouter::PushTap(engine::Vector2 logical) const {
    const engine::Vector2 window = LogicalToWindow(logical);
    const Sint32 x = static_cast<Sint32>(window.x);
    const Sint32 y = static_cast<Sint32>(window.y);
    SDL_Event event{};
    event.motion = {};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        event = {};
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

// `repeat` stays 0, which Handle requires of a back press.
void InputRouter::PushBackKey() const {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
}

void InputRouter::PushQuit() const {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace app
