// Writes the game's sounds into a folder: sound_synth <Sounds folder>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundSynth.h"

// Returns 2 for a wrong argument count and 1 when the folder or a file cannot be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: sound_synth <output folder>\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // With an error_code this reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sound_synth: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const auto& clip : SoundSynth::All()) {
        const auto file = folder / (clip.name + ".wav");
        // The first failure stops the run; clips written before it stay in the folder.
        if (!SoundSynth::WriteWav(file, clip.samples)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
