/*
 * Builds a PNG file in memory from a function that gives the samples of each pixel. Write first
 * lays out the filtered rows, in seven passes when interlaced, then wraps them in a zlib stream
 * and puts that into an IDAT chunk between the header and the end chunk. Chunk supplies the length
 * and checksum for every part but the signature, so a test can join parts itself and still have
 * valid framing.
 */
#include "tests/engine/graphics/PngFixture.h"

#include <array>

namespace testing_support {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch. This is the CRC-32 that PNG prescribes, low bit first.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// One scan line (filter type 0) of every dx-th pixel from x0 on row y, samples packed MSB first.
void PutRow(std::vector<std::uint8_t>& out, const PngFixture::Picture& picture, int y, int x0, int dx) {
    out.push_back(0);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (int x = x0; x < picture.width; x += dx) {
        for (const std::uint16_t sample : picture.samples(x, y)) {
            // At 4 bits, samples 3 and 10 give 0x3, then 0x3A with 8 bits waiting, which goes out
            // as one byte. A sample wider than the depth would spill into its neighbour.
            bits = (bits << picture.bitDepth) | sample;
            bitCount += picture.bitDepth;
            while (bitCount >= 8) {
                bitCount -= 8;
                out.push_back(static_cast<std::uint8_t>(bits >> bitCount));
            }
        }
    }
    // Rows start on a whole byte, so leftover bits move to the top: five 1-bit samples 10110
    // become 10110000.
    if (bitCount > 0) out.push_back(static_cast<std::uint8_t>(bits << (8 - bitCount)));
}

}  // namespace

void Append(std::vector<std::uint8_t>& bytes, std::span<const std::uint8_t> more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

std::vector<std::uint8_t> PngFixture::Signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

std::vector<std::uint8_t> PngFixture::Chunk(std::string_view type, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Type and data share one buffer because the checksum covers both, but not the length.
    std::vector<std::uint8_t> typed(type.begin(), type.end());
    Append(typed, data);
    Append(out, typed);
    PutBigEndian(out, Crc32(typed));
    return out;
}

std::vector<std::uint8_t> PngFixture::Header(std::uint32_t width, std::uint32_t height, int bitDepth,
                                             ColorType colorType, bool interlaced) {
    std::vector<std::uint8_t> data;
    PutBigEndian(data, width);
    PutBigEndian(data, height);
    Append(data, std::array<std::uint8_t, 5>{static_cast<std::uint8_t>(bitDepth), colorType, 0, 0,
                                             static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    return Chunk("IHDR", data);
}

std::vector<std::uint8_t> PngFixture::Zlib(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t offset = 0;
    // Runs at least once, so empty data still yields the final block a stream needs.
    do {
        const std::size_t size = std::min<std::size_t>(data.size() - offset, 65535);
        const bool last = offset + size == data.size();
        out.push_back(last ? 1 : 0);
        const auto length = static_cast<std::uint16_t>(size);
        // The length goes low byte first, followed by its complement: 2 is written as 02 00 FD FF.
        // Its 16 bits are why a block ends at 65535 bytes.
        Append(out, std::array<std::uint8_t, 4>{
                        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                        static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)});
        Append(out, data.subspan(offset, size));
        offset += size;
    } while (offset < data.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, (b << 16) | a);
    return out;
}

std::vector<std::uint8_t> PngFixture::Write(const Picture& picture) {
    std::vector<std::uint8_t> raw;
    if (picture.interlaced) {
        // Adam7: seven passes, each a sub-picture of every dx-th pixel of every dy-th row.
        constexpr std::array<std::array<int, 4>, 7> passes{
            {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
        for (const auto& [x0, y0, dx, dy] : passes) {
            // A pass without columns must add nothing; PutRow would still write its filter byte.
            if (x0 >= picture.width) continue;
            for (int y = y0; y < picture.height; y += dy) PutRow(raw, picture, y, x0, dx);
        }
    } else {
        for (int y = 0; y < picture.height; ++y) PutRow(raw, picture, y, 0, 1);
    }
    std::vector<std::uint8_t> file = Signature();
    Append(file, Header(static_cast<std::uint32_t>(picture.width), static_cast<std::uint32_t>(picture.height),
                        picture.bitDepth, picture.colorType, picture.interlaced));
    // PNG wants the palette before tRNS, and both before the image data.
    if (!picture.palette.empty()) Append(file, Chunk("PLTE", picture.palette));
    if (!picture.transparency.empty()) Append(file, Chunk("tRNS", picture.transparency));
    Append(file, Chunk("IDAT", Zlib(raw)));
    Append(file, Chunk("IEND", {}));
    return file;
}

}  // namespace testing_support
