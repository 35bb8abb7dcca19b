// The floor of the whole-process figures bench/measure.py prints: the least an SDL program does.
//   bare_sdl first-frame [--headless]   opens a window (or an offscreen picture), clears and presents
//                                       one frame, and quits: the floor of start-up;
//   bare_sdl first-picture              the same in a window, but the frame shows one picture of the
//                                       window's size (filled with one colour, copied in by the
//                                       renderer), as any program that shows something must: what
//                                       that costs over a cleared frame;
//   bare_sdl wait [--headless]          the same frame, then sleeps on SDL_WaitEvent until it is
//                                       closed: the floor of a still screen's processor time and
//                                       of peak memory.
#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool wait = argc > 1 && std::strcmp(argv[1], "wait") == 0;
    const bool picture = argc > 1 && std::strcmp(argv[1], "first-picture") == 0;
    const bool headless = argc > 2 && std::strcmp(argv[2], "--headless") == 0;
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 662, 1178, 0);
        renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* shown = nullptr;
    if (picture && window) {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        shown = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (!shown || SDL_LockTexture(shown, nullptr, &pixels, &pitch) != 0) {
            std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
            return 1;
        }
        std::memset(pixels, 0x40, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h));
        SDL_UnlockTexture(shown);
        SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, shown, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    for (SDL_Event event; wait && SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    }
    if (shown) SDL_DestroyTexture(shown);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
