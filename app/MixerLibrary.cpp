/*
 * Opens the SDL_mixer shared library at run time and looks its functions up by name, so callers
 * reach them through a table of pointers. Get runs Load on its first call and hands out the same
 * result from then on.
 */
#include "app/MixerLibrary.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace app {

namespace {

std::optional<MixerLibrary> Load() {
    void* library =
        engine::SharedLibrary::Open("libSDL2_mixer-2.0.so.0", "SDL_mixer", "the game plays silently", "audio");
    if (!library) return std::nullopt;
    using engine::SharedLibrary;
    MixerLibrary mixer;
    // The chain stops at the first name that cannot be resolved, so a partly filled table never
    // leaves this function.
    const bool all = SharedLibrary::Resolve(library, "Mix_Init", mixer.Init) &&
                     SharedLibrary::Resolve(library, "Mix_Quit", mixer.Quit) &&
                     SharedLibrary::Resolve(library, "Mix_OpenAudio", mixer.OpenAudio) &&
                     SharedLibrary::Resolve(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                     SharedLibrary::Resolve(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                     SharedLibrary::Resolve(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW) &&
                     SharedLibrary::Resolve(library, "Mix_FreeChunk", mixer.FreeChunk) &&
                     SharedLibrary::Resolve(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
                     SharedLibrary::Resolve(library, "Mix_HaltChannel", mixer.HaltChannel) &&
                     SharedLibrary::Resolve(library, "Mix_GetChunk", mixer.GetChunk) &&
                     SharedLibrary::Resolve(library, "Mix_Pause", mixer.Pause) &&
                     SharedLibrary::Resolve(library, "Mix_Resume", mixer.Resume) &&
                     SharedLibrary::Resolve(library, "Mix_Volume", mixer.Volume);
    if (!all) {
        engine::Log::Error("SDL_mixer is too old; the game plays silently", "audio");
        // Pointers resolved so far lead into this library, so they are dropped together with it.
        SharedLibrary::Close(library);
        return std::nullopt;
    }
    return mixer;  // kept loaded for the rest of the process
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // A static local is initialised once even when threads race to it, and an empty result is kept
    // too: a failed load is not tried again.
    static const std::optional<MixerLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace app
