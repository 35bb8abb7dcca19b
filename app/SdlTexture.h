#pragma once

#include <SDL.h>

#include <memory>

namespace app {

/// Gives an SDL texture back to its renderer.
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

/// A texture the front end owns: freed when the handle is reset or goes. Free every handle before
/// the renderer that made its texture.
using SdlTexture = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

}  // namespace app
