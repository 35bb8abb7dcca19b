#include "app/SdlSession.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace app {

SdlSession::SdlSession(bool headless) {
    SDL_SetHint(SDL_HINT_APP_NAME, "Vantor Flick");
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Pictures drawn at another size than their own are filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    sdl_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!sdl_) {
        error_ = std::string("cannot start SDL: ") + SDL_GetError();
        return;
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
}

SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_Quit();
}

}  // namespace app
