#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace app {

/// SDL_mixer, loaded the first time a sound is to be heard: a headless game, or one with the sound
/// switched off, never maps it, nor the score of codec and sound-server libraries it pulls in
/// (MIDI synthesis, trackers, Vorbis, Opus, FLAC, the sound servers), which are a good part of
/// start-up and of resident memory.
struct MixerLibrary {
    /// The loaded library, initialised once; null (with one log line) when it cannot be loaded.
    static const MixerLibrary* Get();

    int (*Init)(int flags) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int channels) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    Mix_Chunk* (*GetChunk)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
};

}  // namespace app
