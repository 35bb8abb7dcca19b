#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Tag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

/// RIFF/WAVE with an optional extra chunk before "fmt ", a format and `dataSize` declared in the
/// "data" chunk but `dataHeld` bytes really there.
Bytes Wave(std::uint16_t format, int channels, int rate, int bits, std::uint32_t dataSize, std::uint32_t dataHeld,
           bool oddChunkFirst = false) {
    Bytes out;
    Tag(out, "RIFF");
    Put(out, 0, 4);
    Tag(out, "WAVE");
    if (oddChunkFirst) {
        Tag(out, "LIST");
        Put(out, 3, 4);
        out.insert(out.end(), {1, 2, 3, 0});  // three bytes and the pad byte
    }
    Tag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, format, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    Tag(out, "data");
    Put(out, dataSize, 4);
    out.resize(out.size() + dataHeld, 0);
    return out;
}

TEST(WavFileTest, LengthComesFromTheHeaderAndTheBytesReallyThere) {
    struct Case {
        const char* what;
        Bytes bytes;
        double length;
    };
    const Case cases[] = {
        {"16-bit stereo, one second", Wave(1, 2, 8000, 16, 32000, 32000), 1.0},
        {"8-bit mono after an odd-sized chunk", Wave(1, 1, 8000, 8, 4000, 4000, true), 0.5},
        {"float mono", Wave(3, 1, 1000, 32, 2000, 2000), 0.5},
        {"declared longer than the file: what is there", Wave(1, 1, 1000, 8, 0xFFFFFFFF, 250), 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto wav = engine::WavFile::Parse(c.bytes);
        ASSERT_TRUE(wav.has_value());
        EXPECT_NEAR(wav->Length(), c.length, 1e-9);
    }
}

TEST(WavFileTest, AnythingElseIsRefused) {
    Bytes noData = Wave(1, 1, 8000, 8, 0, 0);
    noData.erase(noData.end() - 8, noData.end());  // cut off the "data" chunk header
    Bytes chunkPastEnd = Wave(1, 1, 8000, 8, 0, 0, true);
    chunkPastEnd[16] = 200;  // the LIST chunk claims more than the file has
    Bytes notWave = Wave(1, 1, 8000, 8, 10, 10);
    notWave[8] = 'X';
    const Bytes refused[] = {
        {},
        notWave,
        noData,
        chunkPastEnd,
        Wave(85, 1, 8000, 16, 10, 10),  // compressed
        Wave(1, 0, 8000, 16, 10, 10),   // no channels
        Wave(1, 1, 0, 16, 10, 10),      // no rate
        Wave(1, 1, 8000, 12, 10, 10),   // bits not in whole bytes
    };
    for (const auto& bytes : refused) EXPECT_FALSE(engine::WavFile::Parse(bytes).has_value());
}

}  // namespace
