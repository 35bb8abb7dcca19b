#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

/// A silent WAV file of `seconds` (8 kHz, 8-bit mono: one byte a sample).
std::vector<std::uint8_t> SilentWav(double seconds);
/// Writes SilentWav(seconds) to `file`.
void WriteSilentWav(const std::filesystem::path& file, double seconds);

}  // namespace testing_support
