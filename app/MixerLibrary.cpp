#include "app/MixerLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace app {

namespace {

template <class Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<MixerLibrary> Load() {
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        engine::Log::Error(std::string("SDL_mixer could not be loaded (") + (why ? why : "not found") +
                               "); the game plays silently",
                           "audio");
        return std::nullopt;
    }
    MixerLibrary mixer;
    const bool all = Resolve(library, "Mix_Init", mixer.Init) && Resolve(library, "Mix_Quit", mixer.Quit) &&
                     Resolve(library, "Mix_OpenAudio", mixer.OpenAudio) &&
                     Resolve(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                     Resolve(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                     Resolve(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW) &&
                     Resolve(library, "Mix_FreeChunk", mixer.FreeChunk) &&
                     Resolve(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
                     Resolve(library, "Mix_HaltChannel", mixer.HaltChannel) &&
                     Resolve(library, "Mix_GetChunk", mixer.GetChunk) && Resolve(library, "Mix_Pause", mixer.Pause) &&
                     Resolve(library, "Mix_Resume", mixer.Resume) && Resolve(library, "Mix_Volume", mixer.Volume);
    if (!all) {
        engine::Log::Error("SDL_mixer is too old; the game plays silently", "audio");
        dlclose(library);
        return std::nullopt;
    }
    return mixer;  // kept loaded for the rest of the process
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static const std::optional<MixerLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace app
