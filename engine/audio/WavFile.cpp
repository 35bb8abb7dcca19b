/*
 * Reads the sound format and data size out of a WAV file held in memory and derives the playing
 * time from them. Parse walks from chunk to chunk, takes the rates from "fmt " and returns at the
 * first "data" chunk, so "fmt " has to come earlier. The read helpers do no bounds checks; Parse
 * compares sizes before calling them.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>

namespace engine {

namespace {

// Little-endian on any host: bytes 44 AC 00 00 give 44100.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool Tag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

double WavFile::Length() const {
    // 16-bit stereo at 44100 Hz makes 176400 bytes a second, so 352800 bytes last 2 seconds.
    const double bytesPerSecond = static_cast<double>(sampleRate) * channels * (bitsPerSample / 8);
    return bytesPerSecond > 0 ? dataBytes / bytesPerSecond : 0.0;
}

std::optional<WavFile> WavFile::Parse(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return std::nullopt;
    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    // A whole 8-byte chunk header must remain, which also keeps `left` from wrapping below zero.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t left = bytes.size() - body;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16 || size > left) return std::nullopt;
            const std::uint16_t format = Read16(bytes, body);
            wav.channels = Read16(bytes, body + 2);
            // Capped while still unsigned, so a huge rate cannot turn negative as an int.
            wav.sampleRate = static_cast<int>(std::min<std::uint32_t>(Read32(bytes, body + 4), 1'000'000));
            wav.bitsPerSample = Read16(bytes, body + 14);
            const bool known = format == 1 || format == 3 || format == 0xFFFE;
            if (!known || wav.channels == 0 || wav.sampleRate == 0 || wav.bitsPerSample < 8 ||
                wav.bitsPerSample % 8 != 0)
                return std::nullopt;
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) return std::nullopt;
            // Writers that stream sound leave the size open: count what is there.
            wav.dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, left));
            return wav;
        }
        if (size > left) return std::nullopt;
        // A 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace engine
