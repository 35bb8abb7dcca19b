#pragma once

#include <string>

namespace app {

/// SDL and SDL_ttf for the lifetime of the game. Headless, SDL runs its dummy video driver
/// (unless SDL_VIDEODRIVER names another, such as "offscreen").
class SdlSession {
public:
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    bool sdl_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace app
