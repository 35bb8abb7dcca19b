/*
 * Builds a WAV file in memory, header first and then constant samples, and can write the same
 * bytes to disk.
 */
#include "tests/support/WavFixture.h"

#include <fstream>

namespace testing_support {

std::vector<std::uint8_t> SilentWav(double seconds) {
    const auto data = static_cast<std::uint32_t>(seconds * 8000);
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int bytes) {
        // Lowest byte first, as RIFF numbers are little-endian.
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(8000, 4);
    put(8000, 4);
    put(1, 2);
    put(8, 2);
    tag("data");
    put(data, 4);
    // Unsigned 8-bit samples have their silent midpoint at 128, not 0.
    out.resize(out.size() + data, 128);
    return out;
}

void WriteSilentWav(const std::filesystem::path& file, double seconds) {
    const auto bytes = SilentWav(seconds);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
