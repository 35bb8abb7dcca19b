#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// The game's sounds, made from sine waves, noise and envelopes: nothing recorded, nothing
/// fetched. Every clip is mono at `SampleRate`, samples in [-1, 1].
class SoundSynth {
public:
    static constexpr int SampleRate = 44100;

    struct Clip {
        std::string name;  ///< file stem under Sounds/ ("ButtonTap")
        std::vector<float> samples;
    };

    /// Every clip the game plays, in a fixed order (the same bytes on every build).
    static std::vector<Clip> All();

    static std::vector<float> ButtonTap();
    static std::vector<float> AnswerRight();
    static std::vector<float> AnswerWrong();
    static std::vector<float> Prize();
    static std::vector<float> RouletteSpin();
    static std::vector<float> RouletteStop();
    static std::vector<float> LevelEnd();
    /// A calm loop whose end runs seamlessly into its start.
    static std::vector<float> MusicLoop();

    /// 16-bit PCM WAV bytes of `samples`.
    static std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples);
    /// Writes through a temporary file and a rename, so a build stopped halfway leaves no torn file.
    static bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);
};
