#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

/// What the header of a RIFF/WAVE file says about its sound: enough to know a clip's length
/// without decoding it. Files come from the assets or from downloaded bundles, so every size is
/// checked against the bytes that are really there.
struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;  ///< size of the sample data, cut to what the file holds

    /// Seconds of sound.
    double Length() const;

    /// The header of PCM (format 1) or IEEE float (format 3) sound, or none for anything else:
    /// not RIFF/WAVE, no "fmt " or "data" chunk, a chunk running past the end, zero rates.
    static std::optional<WavFile> Parse(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
