/*
 * Builds a tar archive in memory, writing for each file a 512-byte header, its content and zero
 * padding up to the next block, and then the end marker.
 */
#include "tests/support/TarFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace testing_support {

namespace {

constexpr std::size_t kBlock = 512;

/// `value` in octal, zero-padded to `width` - 1 digits and ended by a NUL.
void Octal(char* field, std::size_t width, std::uint64_t value) {
    // With a width of 12, a size of 10 becomes "00000000012": 11 digits, then the NUL.
    std::snprintf(field, width, "%0*llo", static_cast<int>(width - 1), static_cast<unsigned long long>(value));
}

}  // namespace

std::vector<std::uint8_t> TarArchive(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::uint8_t> out;
    for (const auto& [name, content] : files) {
        char header[kBlock] = {};
        // Names longer than the 100-byte field are cut.
        std::memcpy(header, name.data(), std::min<std::size_t>(name.size(), 100));
        Octal(header + 100, 8, 0644);
        Octal(header + 108, 8, 0);
        Octal(header + 116, 8, 0);
        Octal(header + 124, 12, content.size());
        Octal(header + 136, 12, 0);
        header[156] = '0';
        std::memcpy(header + 257, "ustar", 6);
        std::memcpy(header + 263, "00", 2);
        // The checksum counts its own field as spaces.
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (const char c : header) sum += static_cast<unsigned char>(c);
        // Six digits and a NUL fill 7 of the 8 bytes; the last keeps its space.
        std::snprintf(header + 148, 8, "%06o", sum);
        out.insert(out.end(), header, header + kBlock);
        out.insert(out.end(), content.begin(), content.end());
        // The outer remainder keeps full blocks unpadded: 513 bytes get 511 zeros, 512 get none.
        out.resize(out.size() + (kBlock - content.size() % kBlock) % kBlock, 0);
    }
    // Two zero blocks mark the end of the archive.
    out.resize(out.size() + 2 * kBlock, 0);
    return out;
}

}  // namespace testing_support
